#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QSqlDatabase;

// The readable sources that the template data file is built from (resources/template): the schema and one
// tab-separated file per table. The template builder reads them from the source folder; the program carries
// the schema and the language texts inside itself, to check data files and to complete files made by other
// installations.

// The copies inside the program.
inline const QString TemplateSchemaResource = QStringLiteral(":/template/schema.sql");
inline const QString TemplateLanguageResource = QStringLiteral(":/template/tblLanguage.tsv");

// In a cell, \t, \n and \\ stand for a tab, a line feed and a backslash.
QString UnescapeTemplateCell(const QString& cell);

// A table file: its first line names the columns, each further line is a row; an empty cell is no value.
struct TTemplateTable {
    QStringList Columns;
    QList<QVariantList> Rows;

    // The position of a column, or -1.
    qsizetype Column(const QString& name) const { return Columns.indexOf(name); }
    // A statement that stores one row into `table` ("INSERT INTO tblX" given as `into`), its values bound by
    // RowValues.
    QString InsertStatement(const QString& into) const;
    // A row's values bound to the marks of InsertStatement; the column `Seq` is left out when `keepSeq` is
    // false (a new key is given).
    QVariantMap RowValues(const QVariantList& row, bool keepSeq = true) const;
};

// Reads a table file; false with the reason (file and line) when it cannot be read or a row does not fit
// the columns.
bool ReadTemplateTable(const QString& path, TTemplateTable* table, QString* error);

// The statements of a schema file: each ends with ";" at the end of a line; lines starting with "--" are
// comments. A table's statement names one column a line.
bool ReadTemplateSchema(const QString& path, QStringList* statements, QString* error);
// Runs the statements of a schema file.
bool RunTemplateSchema(QSqlDatabase& db, const QString& path, QString* error);
