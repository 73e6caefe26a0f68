/*
 * Copies a household between database engines by making the program's schema in the target and
 * then inserting the rows table by table. CopyHousehold holds a read transaction on the source and
 * picks CopyToServer or CopyToFile; each opens a connection and a transaction of its own on the
 * target and hands them to FillTarget. That takes the table list from the schema template and runs
 * CopyRows for each table in the template's order. Reasons for a failure travel up in the error
 * string, and CopyHousehold wraps them in one sentence for the user.
 */
#include "HouseholdCopy.h"

#include "DataFileCheck.h"
#include "TDataEngine.h"
#include "TServerEngine.h"
#include "TemplateSource.h"
#include "base/Failure.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "dmData.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// A table of the program's schema as the copy walks it.
struct TCopiedTable {
    QString Name;
    QStringList Columns;  // those of the schema; "rowid" first for a table without a key
    bool Counted = false; // its key is given by the engine and never given twice
    bool RowKey = false;  // it has no key: its rows keep their order by their row numbers
};

// The list comes from the schema template and not from the source, so tables that another program
// put in the source are not copied.
bool ReadCopiedTables(QList<TCopiedTable>* tables, QString* error) {
    // The word right after CREATE TABLE is taken as the name; statements of other kinds, such as
    // those for indexes, do not match and are skipped.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    if (!ReadTemplateSchema(TemplateSchemaResource, &statements, error)) {
        return false;
    }
    for (const QString& statement : std::as_const(statements)) {
        const QRegularExpressionMatch match = create.match(statement);
        if (!match.hasMatch()) {
            continue;
        }
        TCopiedTable table{match.captured(1), ProgramTables().value(match.captured(1))};
        // Unlike the pattern above, these two searches heed case, so the template must write both
        // words in capitals.
        table.Counted = statement.contains(QLatin1String("AUTOINCREMENT"));
        table.RowKey = !statement.contains(QLatin1String("PRIMARY KEY"));
        if (table.RowKey) {
            // As the first column it becomes the one that CopyRows orders by and whose last value
            // it keeps.
            table.Columns.prepend(QStringLiteral("rowid"));
        }
        tables->append(table);
    }
    return true;
}

// The first value of a statement's first row as a whole number; 0 when there is no row or no value.
bool ReadNumber(const QSqlDatabase& db, const QString& sql, qint64* number, QString* error) {
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        return Fail(error, query.lastError().text());
    }
    *number = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return true;
}

// Stops at the first statement that fails; undoing the earlier ones is left to the caller's
// transaction. An empty list succeeds.
bool RunAll(QSqlDatabase& db, const QStringList& statements, QString* error) {
    for (const QString& statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            qCWarning(lcData).noquote()
                << "Copying failed:" << query.lastError().text() << "|" << statement.simplified();
            return Fail(error, query.lastError().text());
        }
    }
    return true;
}

// Streams one table through a single prepared insert, then sets the target's key counter. Rows
// come ordered by their first column, the key or row number, so the last row read holds the
// greatest one.
bool CopyRows(const QSqlDatabase& from, QSqlDatabase& to, const TCopiedTable& table, QString* error) {
    const QString columns = table.Columns.join(QStringLiteral(", "));
    QSqlQuery read(from);
    // Rows already passed need not be kept, so a large table does not pile up in memory.
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(columns, table.Name))) {
        return Fail(error, read.lastError().text());
    }
    QStringList marks;
    for (qsizetype i = 0; i < table.Columns.size(); ++i) {
        // Three columns give :v0, :v1 and :v2, bound below by the same index.
        marks << QStringLiteral(":v%1").arg(i);
    }
    QSqlQuery write(to);
    if (!write.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table.Name, columns, marks.join(QStringLiteral(", "))))) {
        return Fail(error, write.lastError().text());
    }
    // Stays 0 when the table has no rows.
    qint64 last = 0;
    while (read.next()) {
        for (qsizetype i = 0; i < table.Columns.size(); ++i) {
            write.bindValue(marks.at(i), read.value(static_cast<int>(i)));
        }
        if (!write.exec()) {
            return Fail(error, write.lastError().text());
        }
        last = read.value(0).toLongLong();
    }
    // next() returns false at the end and on an error alike; without this check a read that broke
    // off would pass for a complete copy.
    if (read.lastError().isValid()) {
        return Fail(error, read.lastError().text());
    }
    const TDataEngine& source = TDataEngine::Of(from);
    const TDataEngine& target = TDataEngine::Of(to);
    if (table.Counted) {
        // The keys of deleted rows stay given: the target goes on after the source's last key.
        qint64 given = 0;
        if (!ReadNumber(from, source.LastKeyQuery(table.Name, table.Columns.first()), &given, error)) {
            return false;
        }
        // With rows up to key 40 and 57 as the source's last given key, 57 is set; where the
        // source states none, given is 0 and the last copied key counts.
        return RunAll(to, target.SetLastKeyStatements(table.Name, table.Columns.first(), qMax(given, last)),
                      error);
    }
    // A table with a key that is not counted needs nothing more.
    return !table.RowKey || RunAll(to, target.SetRowKeyStatements(table.Name, last), error);
}

// Makes the schema in the target and fills it; within the caller's transaction.
bool FillTarget(TfrmData& from, QSqlDatabase& to, QString* error) {
    QList<TCopiedTable> tables;
    if (!ReadCopiedTables(&tables, error)) {
        return false;
    }
    if (TDataEngine::Of(to).IsServer() && !RunAll(to, TServerEngine::HouseholdStatements(), error)) {
        return false;
    }
    if (!RunTemplateSchema(to, TemplateSchemaResource, error)) {
        return false;
    }
    for (const TCopiedTable& table : std::as_const(tables)) {
        if (!CopyRows(from.Database(), to, table, error)) {
            // The new text is put together from the old reason before Fail replaces it, which sets
            // the table's name in front. The string is read here, so error must not be null.
            return Fail(error, QStringLiteral("%1: %2").arg(table.Name, *error));
        }
    }
    return true;
}

// The tables of the program that the target holds.
bool HeldTables(const QSqlDatabase& db, QStringList* held, QString* error) {
    QSqlQuery query(db);
    if (!query.exec(TDataEngine::Of(db).TableNamesQuery())) {
        return Fail(error, query.lastError().text());
    }
    QSet<QString> names;
    while (query.next()) {
        // PostgreSQL folds unquoted names to lower case, so tblProduct may come back as
        // tblproduct; both sides are lowered before they are compared.
        names.insert(query.value(0).toString().toLower());
    }
    for (const QString& table : ProgramTables().keys()) {
        if (names.contains(table.toLower())) {
            held->append(table);
        }
    }
    return true;
}

// Serves both kinds of target; for a server the place is its address without the password.
QString HoldsHousehold(const QString& place) {
    return Caption("\"%1\" holds a household already; give --overwrite to replace it.",
                   "„%1” zawiera już gospodarstwo; podaj --overwrite, aby je zastąpić.")
        .arg(place);
}

// Drops the old tables, makes the schema and writes the rows in one transaction. PostgreSQL rolls
// back DROP and CREATE TABLE as well, so a failure brings the old household back. Tables that are
// not the program's stay untouched.
bool CopyToServer(TfrmData& from, const THouseholdPlace& to, bool overwrite, QString* error) {
    // Named after the address of the place object, which no other live object shares, so copies to
    // different places do not take each other's connection.
    const QString connection = QStringLiteral("cibarium-copy-%1").arg(reinterpret_cast<quintptr>(&to));
    bool ok = false;
    {
        // The block ends the life of the connection object before removeDatabase below, which Qt
        // demands: a connection must not be removed while something still uses it.
        QSqlDatabase db = QSqlDatabase::addDatabase(TServerEngine().Driver(), connection);
        to.Server.Apply(db);
        QStringList held;
        if (!db.open()) {
            Fail(error, db.lastError().databaseText().trimmed());
        } else if (HeldTables(db, &held, error)) {
            if (!held.isEmpty() && !overwrite) {
                Fail(error, HoldsHousehold(to.Shown()));
            } else if (db.transaction()) {
                QStringList drops;
                for (const QString& table : std::as_const(held)) {
                    drops << QStringLiteral("DROP TABLE %1").arg(table);
                }
                ok = RunAll(db, drops, error) && FillTarget(from, db, error) && db.commit();
                if (!ok) {
                    // The earlier steps give their own reason, so an empty one means that the
                    // commit failed. It is asked for before the rollback, which could replace it.
                    if (error->isEmpty()) {
                        *error = db.lastError().text();
                    }
                    db.rollback();
                }
            } else {
                Fail(error, db.lastError().text());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Refuses an unfit target before anything is made, then fills a temporary file and renames it over
// the target.
bool CopyToFile(TfrmData& from, const THouseholdPlace& to, bool overwrite, QString* error) {
    if (QFileInfo::exists(to.File) && !overwrite) {
        return Fail(error, HoldsHousehold(to.File));
    }
    // Only a file is replaced: never a device or a folder that the name leads to.
    if (QFileInfo::exists(to.File) && !QFileInfo(to.File).isFile()) {
        return Fail(error, Caption("\"%1\" is not a file.", "„%1” nie jest plikiem.").arg(to.File));
    }
    // Only a source that is a file can be the target itself; the database name of a server is no
    // path.
    if (!from.Engine().IsServer() && IsSameFile(from.Database().databaseName(), to.File)) {
        return Fail(error, Caption("A household cannot be copied onto itself.",
                                   "Nie można skopiować gospodarstwa na nie samo."));
    }
    // The copy is made beside the target and takes its name only when it is complete.
    QTemporaryFile made(to.File + QStringLiteral(".XXXXXX"));
    // Opening makes the empty file and so reserves its unique name. SQLite then opens it by that
    // name and takes an empty file for a new database.
    if (!made.open()) {
        return Fail(error, made.errorString());
    }
    made.close();
    const QString connection = QStringLiteral("cibarium-copy-%1").arg(reinterpret_cast<quintptr>(&to));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(made.fileName());
        if (!db.open() || !db.transaction()) {
            Fail(error, db.lastError().text());
        } else {
            ok = FillTarget(from, db, error) && db.commit();
            if (!ok) {
                db.rollback();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // The rename comes after the commit and the closing of the connection. Both names are in one
    // folder, so an old target is replaced in a single step; if that fails, the temporary file is
    // still removed on return.
    if (ok && std::rename(QFile::encodeName(made.fileName()).constData(),
                          QFile::encodeName(to.File).constData()) != 0) {
        return Fail(error, SystemFailureWords(errno));
    }
    if (ok) {
        // The temporary name is gone after the rename, so nothing is left to remove under it.
        made.setAutoRemove(false);
    }
    return ok;
}

} // namespace

bool CopyHousehold(TfrmData& from, const THouseholdPlace& to, bool overwrite, QString* error) {
    QString why;
    // One view of the source for the whole copy.
    TTransaction reading(from, TTransactionKind::Read);
    // The local string starts empty, as CopyToServer needs it. If the read transaction did not
    // start, neither copy runs and the source tells the reason.
    const bool ok = reading.IsActive() ? (to.IsServer() ? CopyToServer(from, to, overwrite, &why)
                                                        : CopyToFile(from, to, overwrite, &why))
                                       : Fail(&why, from.LastError());
    if (!ok) {
        qCWarning(lcData).noquote() << "Copying the household to" << to.Shown() << "failed:" << why;
        return Fail(error, Caption("The household could not be copied to \"%1\": %2",
                                   "Nie udało się skopiować gospodarstwa do „%1”: %2")
                               .arg(to.Shown(), why));
    }
    return true;
}
