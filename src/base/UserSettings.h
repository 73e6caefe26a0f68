#pragma once

#include <QSettings>

// The user's settings of the program (an INI file in the user's config folder; tests point it at a folder
// of their own).
QSettings UserSettings();
