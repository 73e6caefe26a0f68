#pragma once

#include <QList>
#include <QMap>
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

// The tables of the program's schema with their columns in the schema's order, by name.
const QMap<QString, QStringList>& ProgramTables();

// A table (no column) or a column of the program's schema.
struct TSchemaPart {
    QString Table;
    QString Column;
};
// What of the program's schema (its tables and columns, those added by upgrades included) the connected
// file lacks; false when the file cannot be read.
bool MissingSchema(const QSqlDatabase& db, QList<TSchemaPart>* missing);
// "the column X of the table Y", "the table Y", in the program's language.
QString SchemaPartText(const TSchemaPart& part);

// A trigger or view of a data file.
struct TSchemaObject {
    QString Type; // "trigger" or "view"
    QString Name;
    QString Table; // what a trigger runs on
};
// The triggers and views of the connected file that are not the program's own: they would run on the
// program's writes or stand in its way. False when the file cannot be read.
bool ForeignSchema(const QSqlDatabase& db, QList<TSchemaObject>* foreign);
// "the trigger X on Y, the view Z", in the program's language.
QString ForeignSchemaText(const QList<TSchemaObject>& objects);
