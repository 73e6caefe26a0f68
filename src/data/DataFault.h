#pragma once

#include <QSqlError>
#include <QString>

// What went wrong with the data file, told in the user's words with what to do about it. The database
// engine's own text ("database is locked Unable to fetch row") goes to the log only.
enum class TDataFault {
    Other,       // a statement that failed for another reason
    Refused,     // a rule of the file (a constraint or a trigger) refused the change
    DiskFull,    // the disk holding the file (or its journal) is full
    InUse,       // another program holds the file locked beyond the waiting time
    ReadOnly,    // the file or its folder cannot be written
    Moved,       // the path no longer names the file that was opened
    MissingPart, // a table or column of the program's schema is missing
    Damaged,     // the engine finds the file damaged or not a database
    DiskError,   // the disk could not be read or written
};

// The kind of fault behind an error of the database engine.
TDataFault FaultOf(const QSqlError& error);
// The user's words for a fault, in the program's language.
QString FaultWords(TDataFault fault);
// The user's words for an error of the database engine (FaultWords of FaultOf).
QString FaultWords(const QSqlError& error);
