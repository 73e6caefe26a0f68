#pragma once

#include <QSqlDatabase>
#include <QString>

// The name collation of a data file's connection: "ORDER BY Product_Name COLLATE NAMEORDER" sorts names as
// base/NameOrder does. It exists only on the connection, never in the file's schema, so a file stays
// readable by any SQLite program; statements that use it name it in the query.
[[nodiscard]] bool AddNameCollation(const QSqlDatabase& db, QString* error);
