/*
 * Supplies the SQL texts and the yes-or-no answers by which callers handle a SQLite connection.
 * Nothing is run here: a method returns a statement, or a list to be run in order, and the caller
 * executes it. What SQLite takes unchanged, such as schema statements and glob patterns, is passed
 * straight through.
 */
#pragma once

#include "TDataEngine.h"

// A household in a data file: SQLite, as the schema is written.
class TSqliteEngine : public TDataEngine {
public:
    QString Driver() const override { return QStringLiteral("QSQLITE"); }
    bool IsServer() const override { return false; }
    QString SchemaStatement(const QString& statement) const override { return statement; }
    QString TableNamesQuery() const override;
    QString IndexNamesQuery() const override;
    QString ColumnNamesQuery() const override;
    QString TriggersAndViewsQuery() const override;
    QString BeginWriteStatement() const override;
    QString WriteGuardStatement(bool refused) const override;
    QString OutsideChangesQuery() const override;
    QString QuickCheckQuery() const override { return QStringLiteral("PRAGMA quick_check(1)"); }
    QString IntegrityQuery(int lines) const override;
    QString MatchCondition(const QString& column, const QString& placeholder) const override;
    // Needs no translation because MatchCondition compares with GLOB; the two must change
    // together.
    QString MatchPattern(const QString& glob) const override { return glob; }
    QString ScratchSourceQuery() const override;
    QStringList ScratchCopyStatements(const QString& table, const QString& found) const override;
    QString LastKeyQuery(const QString& table, const QString& column) const override;
    QStringList SetLastKeyStatements(const QString& table, const QString& column, qint64 key) const override;
    QStringList SetRowKeyStatements(const QString&, qint64) const override { return {}; }
    bool Prepares(const QString&) const override { return true; }
    bool ReadsRowByRow() const override { return true; }
    QString DropStatement(const QString& type, const QString& name, const QString& table) const override;
    // TUndoJournal::BeginCommand asks this before it records; with false, commands run but leave
    // no undo step.
    bool RecordsRowImages() const override { return true; }
};
