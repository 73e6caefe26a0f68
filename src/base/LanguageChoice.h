#pragma once

class QLocale;

// The languages of the texts: the columns of the language table.
constexpr int LanguageEnglish = 1;
constexpr int LanguagePolish = 2;
constexpr int LanguageThird = 3;

// The language of a locale: Polish for a Polish locale, English for any other.
int LocaleLanguage(const QLocale& locale);
// The language the user chose last (kept in the user's settings); 0 when none was ever chosen.
int ChosenLanguage();
// Keeps the user's choice of language for the next starts.
void RememberLanguage(int languageNumber);
// The language a run starts in: the one the user chose last, else the one of the locale.
int StartLanguage(const QLocale& locale);
