/*
 * Decides in two stages whether a file can serve as a data file. The first stage looks at the path
 * and the leading bytes without the database engine; the second queries an open connection for its
 * tables, page check, columns and settings row, and returns the first refusal it meets. The tables
 * and columns to expect are not listed here: they are read from the template schema, run once in
 * an in-memory database and kept for later checks.
 */
#include "DataFileCheck.h"

#include "SchemaAdditions.h"
#include "TemplateSource.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Result codes of the database engine for a file that another connection holds locked.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;

// Tables of a data file with their columns, as the schema that the program was built with has them.
using TTableColumns = QMap<QString, QStringList>;

TTableColumns ReadSchemaColumns() {
    TTableColumns columns;
    const QString connection = QStringLiteral("cibarium-schema");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QString error;
        if (db.open() && RunTemplateSchema(db, TemplateSchemaResource, &error)) {
            QSqlQuery tables(db);
            tables.exec(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
            while (tables.next()) {
                const QString table = tables.value(0).toString();
                QSqlQuery info(db);
                info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
                while (info.next()) {
                    // Column 0 of table_info is the column's position, column 1 its name.
                    columns[table].append(info.value(1).toString());
                }
            }
        }
        db.close();
    }
    // The handle and its queries went out of scope with the block above; Qt requires that before a
    // connection is removed.
    QSqlDatabase::removeDatabase(connection);
    Q_ASSERT(!columns.isEmpty());
    return columns;
}

const TTableColumns& RequiredColumns() {
    static const TTableColumns columns = ReadSchemaColumns();
    return columns;
}

bool IsLockError(const QSqlError& error) {
    bool isNumber = false;
    // Extended result codes keep the primary code in the low byte: 517 (busy, snapshot) & 0xFF
    // gives 5. Text that is no number converts to 0 and leaves isNumber false, so it does not
    // count as a lock.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xFF;
    return isNumber && (code == SqliteBusy || code == SqliteLocked);
}

// The refusal for a statement that could not be run on the file.
TFileRefusal FailedRead(const QSqlDatabase& db, const QSqlQuery& query) {
    const QString path = db.databaseName();
    if (IsLockError(query.lastError())) {
        return {QStringLiteral("The file \"%1\" is in use by another program.").arg(path), true};
    }
    return {QStringLiteral("The file \"%1\" is damaged or is not a Cibarium data file (%2).")
                .arg(path, query.lastError().text()),
            false};
}

// The names in the first column of a statement's rows, in lower case.
bool ReadNames(QSqlQuery& query, const QString& sql, QSet<QString>* names) {
    if (!query.exec(sql)) {
        // The error stays in the caller's query, where FailedRead looks for it.
        return false;
    }
    // SQLite ignores the case of ASCII letters in table and column names, so the callers lower the
    // required names as well before comparing.
    while (query.next()) {
        names->insert(query.value(0).toString().toLower());
    }
    return true;
}

} // namespace

QString CheckDataFileHeader(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        return QStringLiteral("The file \"%1\" does not exist.").arg(path);
    }
    if (!info.isFile()) {
        return QStringLiteral("\"%1\" is not a file.").arg(path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("The file \"%1\" cannot be read.").arg(path);
    }
    // The explicit length of 16 makes the closing null byte part of the signature. An empty or
    // shorter file yields fewer bytes and fails the same comparison.
    static const QByteArray header("SQLite format 3\0", 16);
    if (file.read(header.size()) != header) {
        return QStringLiteral("The file \"%1\" is not a Cibarium data file.").arg(path);
    }
    return {};
}

TFileRefusal CheckDataFileContents(const QSqlDatabase& db) {
    const QString path = db.databaseName();
    QSqlQuery query(db);
    QSet<QString> tables;
    if (!ReadNames(query, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &tables)) {
        return FailedRead(db, query);
    }
    // The quick check reads every page of the file: a damaged table is found before anything reads it.
    if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next()) {
        return FailedRead(db, query);
    }
    // With the limit of 1 the check stops at the first problem, so a single row holds either "ok"
    // or that problem.
    const QString verdict = query.value(0).toString();
    if (verdict != QLatin1String("ok")) {
        return {QStringLiteral("The file \"%1\" is damaged (%2).").arg(path, verdict), false};
    }
    const TTableColumns& required = RequiredColumns();
    for (auto table = required.cbegin(); table != required.cend(); ++table) {
        // What later versions added, the upgrade adds to an older file.
        if (IsSchemaAddition(table.key())) {
            continue;
        }
        if (!tables.contains(table.key().toLower())) {
            return {QStringLiteral("The file \"%1\" is not a Cibarium data file (it has no table %2).")
                        .arg(path, table.key()),
                    false};
        }
        QSet<QString> columns;
        if (!ReadNames(query, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table.key()),
                       &columns)) {
            return FailedRead(db, query);
        }
        for (const QString& column : table.value()) {
            // Only what the schema requires is looked up, so extra tables or columns in the file
            // cause no refusal.
            if (!columns.contains(column.toLower()) && !IsSchemaAddition(table.key(), column)) {
                return {QStringLiteral("The file \"%1\" is not a complete Cibarium data file: the table %2 "
                                       "has no column %3.")
                            .arg(path, table.key(), column),
                        false};
            }
        }
    }
    // COUNT(*) gives a row even for an empty table, so a missing row means a failed statement; an
    // empty table shows as 0 below.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM tblSystem")) || !query.next()) {
        return FailedRead(db, query);
    }
    if (query.value(0).toLongLong() < 1) {
        return {QStringLiteral("The data file \"%1\" has no settings row.").arg(path), false};
    }
    return {};
}
