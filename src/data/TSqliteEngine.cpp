#include "TSqliteEngine.h"

#include <QRegularExpression>

QString TSqliteEngine::TableNamesQuery() const {
    return QStringLiteral(
        "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
}

QString TSqliteEngine::IndexNamesQuery() const {
    return QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'index'");
}

QString TSqliteEngine::ColumnNamesQuery() const {
    return QStringLiteral("SELECT name FROM pragma_table_info(:table)");
}

QString TSqliteEngine::TriggersAndViewsQuery() const {
    return QStringLiteral(
        "SELECT type, name, tbl_name FROM main.sqlite_master WHERE type IN ('trigger', 'view') "
        "ORDER BY type, name");
}

QString TSqliteEngine::BeginWriteStatement() const {
    // Taking the write lock at once: a transaction that read first could not wait for it later.
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString TSqliteEngine::WriteGuardStatement(bool refused) const {
    return QStringLiteral("PRAGMA query_only = %1").arg(refused ? 1 : 0);
}

QString TSqliteEngine::OutsideChangesQuery() const {
    // The counter changes when another connection commits, never for this connection's own commits.
    return QStringLiteral("PRAGMA data_version");
}

QString TSqliteEngine::IntegrityQuery(int lines) const {
    return QStringLiteral("PRAGMA integrity_check(%1)").arg(lines);
}

QString TSqliteEngine::MatchCondition(const QString& column, const QString& placeholder) const {
    return QStringLiteral("%1 GLOB %2").arg(column, placeholder);
}

QString TSqliteEngine::ScratchSourceQuery() const {
    return QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = :name");
}

QStringList TSqliteEngine::ScratchCopyStatements(const QString& table, const QString& found) const {
    // The table's own definition, so that its keys, defaults and collations hold in the copy too.
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString create = found;
    create.replace(createTable, QStringLiteral("CREATE TEMP TABLE "));
    return {create, QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%1").arg(table)};
}

QString TSqliteEngine::LastKeyQuery(const QString& table, const QString&) const {
    // Only AUTOINCREMENT keys are kept there, and the row numbers of a table without a key never return.
    return QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = '%1'").arg(table);
}

QStringList TSqliteEngine::SetLastKeyStatements(const QString& table, const QString&, qint64 key) const {
    // A table whose counter gave no key has no row there.
    QStringList statements = {QStringLiteral("DELETE FROM sqlite_sequence WHERE name = '%1'").arg(table)};
    if (key > 0) {
        statements << QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('%1', %2)")
                          .arg(table)
                          .arg(key);
    }
    return statements;
}

QString TSqliteEngine::DropStatement(const QString& type, const QString& name, const QString&) const {
    return QStringLiteral("DROP %1 %2").arg(type.toUpper(), QuotedName(name));
}
