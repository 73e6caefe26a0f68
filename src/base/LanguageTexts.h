#pragma once

#include <QString>

// Language text N of the loaded language; empty when the file has no such text.
QString LanguageText(int n);
// Language text N with every "&" accelerator mark removed (for dialog titles).
QString LanguageTextPlain(int n);
// A text that has no language text of its own (messages of the command-line tool and a few captions): the
// Polish one while the program speaks Polish (language 2), the English one otherwise.
QString Caption(const char* english, const char* polish);
