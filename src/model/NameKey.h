#pragma once

#include <QString>

// A name as the data file compares its name columns (COLLATE NOCASE): only the letters A to Z fold. Imports
// match names through it.
QString NameKey(const QString& name);
