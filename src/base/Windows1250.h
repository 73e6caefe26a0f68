#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text in the Windows-1250 code page (Central European), as older installations wrote their files. Bytes the
// code page leaves undefined become U+FFFD.
QString DecodeWindows1250(QByteArrayView bytes);
// The text in the code page; false when a character has no byte there (bytes then holds nothing useful).
bool EncodeWindows1250(QStringView text, QByteArray* bytes);
