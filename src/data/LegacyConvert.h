#pragma once

#include <QString>

class TProgress;

// Converts a data file of the legacy diet calculator (a Jet 4.0 database) into a new data file of this
// program. Every row of every table is carried as it stands: keys kept (new keys continue above the largest
// the legacy file gave, deleted rows included), amounts to four decimals, floating-point values bit for bit,
// dates as YYYY-MM-DD, texts as Unicode, pictures byte for byte, NULL as NULL; rows the legacy file flags as
// deleted stay deleted. The file keeps its data version and its own measures and texts: the data upgrade
// brings it to this program's version when it is opened, as any older file.
//
// The legacy file is only read. The new file appears whole or not at all: it is written beside the target
// under another name and takes the target's name at the end; an existing target is replaced only when
// `overwrite` is given, and never when it is the legacy file itself.

enum class TConvertOutcome {
    Converted,
    Cancelled, // the user cancelled: nothing was written
    Refused,   // the file could not be converted: nothing was written, *error says why
};

// `progress` (may be null) shows the rows read and written and lets the user cancel.
[[nodiscard]] TConvertOutcome ConvertLegacyFile(const QString& legacy, const QString& target, bool overwrite,
                                                TProgress* progress, QString* error);

// The name proposed for the converted copy of a legacy file: beside it, "<name> (converted).dat", with a
// number added while a file of that name exists.
QString ConvertedFileName(const QString& legacy);
