#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

// The Windows code pages that older installations wrote: 1250 (Central European), 1251 (Cyrillic) and 1252
// (Western). Our own tables rather than QStringDecoder: Qt knows these code pages only through ICU, which not
// every Qt build has, and files must be read and written the same everywhere.

// A byte in a code page as Windows decodes it: a byte the code page leaves undefined stands for the control
// character of the same number; code pages without a table are read as Windows-1252 (for RTF escapes).
QChar DecodeCodePageByte(int codePage, unsigned char byte);

// Text in Windows-1250, as older installations wrote their files. Bytes the code page leaves undefined become
// U+FFFD.
QString DecodeWindows1250(QByteArrayView bytes);
// The text in Windows-1250; false when a character has no byte there (bytes then holds nothing useful).
bool EncodeWindows1250(QStringView text, QByteArray* bytes);
