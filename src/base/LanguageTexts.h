#pragma once

#include <QString>

// Language text N of the loaded language; empty when the file has no such text.
QString LanguageText(int n);
// Language text N with every "&" accelerator mark removed (for dialog titles).
QString LanguageTextPlain(int n);
