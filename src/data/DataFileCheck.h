#pragma once

#include <QSqlDatabase>
#include <QString>

// Checks made before and after connecting to a data file, so that a file of another kind is refused
// without anything being written to it. Each returns an empty text when the file passes, else the reason.

// The file exists, can be read and carries the header of the database engine.
QString CheckDataFileHeader(const QString& path);
// The connected file holds every table of a data file and its settings row.
QString CheckDataFileTables(const QSqlDatabase& db);
