#pragma once

#include <QByteArray>
#include <QString>

class TfrmData;

// Pictures of products and recipes: bytes stored in the data file, taken out into a scratch file of a
// private temporary folder so that an editor can show them and a later save can store them again.

// The extension reduced to a point and at most four letters or digits, or empty.
QString SafeGraphicExt(const QString& graphicExt);
// The scratch file "img" plus the (safe) extension in the private folder; empty when the folder is missing.
QString ScratchPictureFile(const QString& graphicExt);
// Writes the picture column of one row to the scratch file (an empty column gives an empty file).
// False when the file could not be written.
[[nodiscard]] bool ExtractPicture(TfrmData& data, const QString& table, const QString& column, int seq,
                                  const QString& graphicExt, QString* file);
// The largest picture file that is taken: a picture is held whole in memory and in the data file.
constexpr qint64 MaxPictureFileBytes = 16 * 1024 * 1024;
// Whether a picture file is small enough to be taken, judged by its size without reading it; false with a
// message in the user's language when it is larger than MaxPictureFileBytes.
[[nodiscard]] bool CheckPictureFileSize(const QString& path, QString* error);
// Reads a picture file for storing; false with a message when it cannot be read or is too large (then no
// more of it than the limit is read).
[[nodiscard]] bool ReadPictureFile(const QString& path, QByteArray* bytes, QString* error);
