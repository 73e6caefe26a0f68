#pragma once

#include <QString>

class TfrmData;

// Sets the language, takes the user's decimal separator and reads every text of that language from the
// data module's open file (the current context's when none is given). False when the texts could not be
// read (the previous texts are kept then).
bool LoadLanguage(int languageNumber);
bool LoadLanguage(const TfrmData* data, int languageNumber);

// Whether the open file holds any text in the language (a language without texts is not offered).
bool HasLanguageTexts(const TfrmData* data, int languageNumber);
// The language's name in that language itself (its own column of the language-name text); empty when the file
// has none.
QString LanguageName(const TfrmData* data, int languageNumber);
