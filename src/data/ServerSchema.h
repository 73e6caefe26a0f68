#pragma once

#include <QString>

// The program's schema (written for data files) as a PostgreSQL server takes it, statement by statement:
// - a key of AUTOINCREMENT is an identity column (a deleted key is never given again there either);
// - a table without a key gets the column rowid, an identity that keeps the order its rows were written in,
//   as the data file's own row numbers do, so that the statements that read rows in that order are the same
//   for both;
// - a REAL column holding an amount of four decimals is NUMERIC(19, 4), so that amounts stay exact; the few
//   REAL columns of measured values (energy, age, height, weight) are DOUBLE PRECISION;
// - BLOB is BYTEA.
// Indexes and the collation of names (NOCASE, a collation of the household) are taken as they are.
QString ServerSchemaStatement(const QString& statement);

// Whether a REAL column of the schema holds a measured value rather than an amount of four decimals.
bool IsMeasuredColumn(const QString& column);
