#pragma once

class TfrmData;

// Sets the language, takes the user's decimal separator and reads every text of that language from the
// data module's open file (the current context's when none is given). False when the texts could not be
// read (the previous texts are kept then).
bool LoadLanguage(int languageNumber);
bool LoadLanguage(const TfrmData* data, int languageNumber);
