#pragma once

#include <QString>

class TfrmData;

// The tables and columns that data versions 5 and 6 added to the schema. A file of an older version, or one
// made by another installation, lacks them until the upgrade adds them, so the check of a file's contents
// does not ask for them. Their declarations are those of the schema the program carries.

// Whether a table (column empty) or a column of a table is one of the additions.
bool IsSchemaAddition(const QString& table, const QString& column = QString());

// Adds the tables and columns of the additions that the open file lacks, and every index of the schema it
// lacks, within the caller's transaction; *added tells whether anything was. False when the file refused.
[[nodiscard]] bool AddMissingSchema(TfrmData& data, bool* added);
