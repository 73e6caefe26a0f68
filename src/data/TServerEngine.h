#pragma once

#include "TDataEngine.h"

// A household on a PostgreSQL server. Its schema is the program's schema translated (ServerSchema.h); the
// names of a household compare without regard to case through its collation "nocase", and lists order them
// through "nameorder", which the connection takes from the schema of the program's language.
class TServerEngine : public TDataEngine {
public:
    QString Driver() const override { return QStringLiteral("QPSQL"); }
    bool IsServer() const override { return true; }
    QString SchemaStatement(const QString& statement) const override;
    QString TableNamesQuery() const override;
    QString IndexNamesQuery() const override;
    QString ColumnNamesQuery() const override;
    QString TriggersAndViewsQuery() const override;
    QString BeginWriteStatement() const override { return QStringLiteral("BEGIN"); }
    QString WriteGuardStatement(bool refused) const override;
    QString OutsideChangesQuery() const override { return {}; }
    QString QuickCheckQuery() const override { return {}; }
    QString IntegrityQuery(int) const override { return {}; }
    QString MatchCondition(const QString& column, const QString& placeholder) const override;
    QString MatchPattern(const QString& glob) const override;
    QString ScratchSourceQuery() const override;
    QStringList ScratchCopyStatements(const QString& table, const QString& found) const override;
    QString LastKeyQuery(const QString& table, const QString& column) const override;
    QStringList SetLastKeyStatements(const QString& table, const QString& column, qint64 key) const override;
    QStringList SetRowKeyStatements(const QString& table, qint64 last) const override {
        return SetLastKeyStatements(table, QStringLiteral("rowid"), last);
    }
    bool Prepares(const QString& sql) const override;
    bool ReadsRowByRow() const override { return false; }
    QString DropStatement(const QString& type, const QString& name, const QString& table) const override;
    bool RecordsRowImages() const override { return false; }

    // The statements that prepare an empty database for a household, before its tables are made: the
    // collations of its names (the household's role needs the right to create schemas in the database).
    static QStringList HouseholdStatements();
    // The statements that prepare each connection: the key of the last insert (which the driver asks the
    // server for as lastval()) is known from the start, so that asking after an insert that gave no key
    // (explicit keys, a table without a counter) does not fail the transaction.
    static QStringList SessionStatements();
    // The statement that makes `nameorder` order names as a reader of the language expects; it binds
    // :path.
    static QString NameOrderStatement();
    // The search path that gives the household's schema the name order of the language.
    static QString NameOrderPath(const QString& householdSchema, int language);
};
