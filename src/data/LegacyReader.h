#pragma once

#include "LegacyFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Reads the tables of a legacy file in a child process. libmdb is C code reading outside bytes, and on some
// damaged files it loops while it eats memory or crashes: in the child that costs the child, and the program
// tells the user that the file is damaged.

struct TLegacyTables {
    QStringList Present;        // the user tables of the file's catalogue
    QList<TLegacyTable> Tables; // those asked for that the file holds, in the order asked
};

enum class TReadOutcome {
    Read,
    Cancelled,
    Refused, // the file is not what it should be, or damaged (said why)
    Stopped, // the reader lost its way in the file and was stopped (a damaged file, said so)
};

// Reads the named tables (every table of the file when none is named) of a legacy file's bytes; `name` names
// the file in messages. `step` is told how many rows of how many have been read and cancels the reading when
// it returns false. Refused with the reason when the file cannot be read.
[[nodiscard]] TReadOutcome ReadLegacyTables(const QByteArray& bytes, const QString& name,
                                            const QStringList& tables,
                                            const std::function<bool(qint64 done, qint64 total)>& step,
                                            TLegacyTables* result, QString* error);
