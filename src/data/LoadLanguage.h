#pragma once

// Sets the language, takes the user's decimal separator and reads every text of that language from the
// open data file. False when the texts could not be read (the previous texts are kept then).
bool LoadLanguage(int languageNumber);
