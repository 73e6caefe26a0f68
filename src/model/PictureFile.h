#pragma once

#include <QByteArray>
#include <QString>

// Pictures of products and recipes: bytes stored in the data file, taken out into a scratch file of a
// private temporary folder so that an editor can show them and a later save can store them again.

// The extension reduced to a point and at most four letters or digits, or empty.
QString SafeGraphicExt(const QString& graphicExt);
// The scratch file "img" plus the (safe) extension in the private folder; empty when the folder is missing.
QString ScratchPictureFile(const QString& graphicExt);
// Writes the picture column of one row to the scratch file (an empty column gives an empty file).
// False when the file could not be written.
[[nodiscard]] bool ExtractPicture(const QString& table, const QString& column, int seq, const QString& graphicExt,
                    QString* file);
// Reads a picture file for storing; false with a message when it cannot be read.
[[nodiscard]] bool ReadPictureFile(const QString& path, QByteArray* bytes, QString* error);
