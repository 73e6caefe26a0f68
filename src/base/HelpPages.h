#pragma once

#include <QString>

// The help pages beside the program: a folder of HTML pages for each language with help ("en", "pl"), one
// page per help context ("2010.html") and a contents page ("index.html"), and the style sheet they share.

// The help folder of the program.
QString HelpFolder();
// The folder of a language's pages; the English folder for a language without pages of its own.
QString HelpLanguageFolder(int languageNumber);
// The file of a help page in a language, or of the English page when that language lacks it; empty when
// neither exists.
QString HelpPageFile(const QString& fileName, int languageNumber);
