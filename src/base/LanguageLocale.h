#pragma once

#include <QLocale>

// The locale whose day and month names the program shows with the loaded language: the user's own when it
// speaks that language (its date formats kept), else the language's usual one (Polish as in Poland, English
// as in the United Kingdom). Numbers keep the user's regional settings; only the words of dates follow this.
QLocale LanguageLocale();
