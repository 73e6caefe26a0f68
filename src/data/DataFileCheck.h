#pragma once

#include <QSqlDatabase>
#include <QString>

// Checks made before and after connecting to a data file, so that a file of another kind, a damaged file
// or an incomplete one is refused without anything being written to it.

// Why a file cannot be used; no reason when it passed.
struct TFileRefusal {
    QString Reason;
    // Another program holds the file locked: the file itself may be sound, and trying again may succeed.
    bool InUse = false;

    bool Refused() const { return !Reason.isEmpty(); }
};

// The file exists, can be read and carries the header of the database engine. An empty text when it
// passes, else the reason.
QString CheckDataFileHeader(const QString& path);
// The connected file is not damaged and holds every table and column of a data file and its settings row.
TFileRefusal CheckDataFileContents(const QSqlDatabase& db);
