#pragma once

#include <QByteArrayView>
#include <QString>

// Text in the Windows-1250 code page (Central European), as older installations wrote their files. Bytes the
// code page leaves undefined become U+FFFD.
QString DecodeWindows1250(QByteArrayView bytes);
