/*
 * Decides whether a file can serve as the program's data file by comparing it with the schema
 * built into the program. A path is tested by its existence and its leading bytes before any
 * connection is made; a connected file is tested for damage, for its tables and columns and for
 * its settings row. The expected schema is read once from the template, run in an in-memory
 * database, and then shared by these tests and by the listings of missing parts and foreign
 * triggers and views. Names are compared in lower case, while messages keep their spelling.
 */
#include "DataFileCheck.h"

#include "DataFault.h"
#include "LegacyFile.h"
#include "SchemaAdditions.h"
#include "TDataEngine.h"
#include "TemplateSource.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Tables of a data file with their columns, as the schema that the program was built with has them.
using TTableColumns = QMap<QString, QStringList>;

// What the schema that the program was built with holds.
struct TProgramSchema {
    TTableColumns Columns;
    QSet<QString> Others; // its triggers and views, in lower case
};

// Runs the template's schema in an in-memory database and reads the names back with the engine's
// own queries, so the expected tables and columns follow the template and no second list has to be
// kept in step with it.
TProgramSchema ReadProgramSchema() {
    TProgramSchema schema;
    TTableColumns& columns = schema.Columns;
    const QString connection = QStringLiteral("cibarium-schema");
    {
        // The enclosing block ends the life of db and of its queries before removeDatabase, which
        // Qt requires to be called when nothing uses the connection any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QString error;
        if (db.open() && RunTemplateSchema(db, TemplateSchemaResource, &error)) {
            const TDataEngine& engine = TDataEngine::Of(db);
            QSqlQuery tables(db);
            tables.exec(engine.TableNamesQuery());
            while (tables.next()) {
                const QString table = tables.value(0).toString();
                // A second query object is needed: running the column statement on `tables` would
                // discard the table rows still being read.
                QSqlQuery info(db);
                info.prepare(engine.ColumnNamesQuery());
                info.bindValue(QStringLiteral(":table"), table);
                info.exec();
                while (info.next()) {
                    columns[table].append(info.value(0).toString());
                }
            }
            QSqlQuery others(db);
            others.exec(engine.TriggersAndViewsQuery());
            while (others.next()) {
                schema.Others.insert(others.value(1).toString().toLower());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // An empty list would require nothing of a file, so the table and column checks would pass on
    // any database.
    Q_ASSERT(!columns.isEmpty());
    return schema;
}

const TProgramSchema& ProgramSchema() {
    // Built on the first call and kept until the program ends, so the references that
    // RequiredColumns and ProgramTables hand out stay valid.
    static const TProgramSchema schema = ReadProgramSchema();
    return schema;
}

const TTableColumns& RequiredColumns() {
    return ProgramSchema().Columns;
}

// The refusal for a statement that could not be run on the file.
TFileRefusal FailedRead(const QSqlDatabase& db, const QSqlQuery& query) {
    const QString path = db.databaseName();
    qCWarning(lcData).noquote() << "Reading the data file failed:" << query.lastError().text();
    // Only a lock sets InUse, on which OpenDatabase offers a retry. Every other fault is told as
    // damage, and the engine's own text stays in the log.
    if (FaultOf(query.lastError()) == TDataFault::InUse) {
        return {Caption("The file \"%1\" is in use by another program.",
                        "Plik „%1” jest używany przez inny program.")
                    .arg(path),
                true};
    }
    return {Caption("The file \"%1\" is damaged or is not a Cibarium data file.",
                    "Plik „%1” jest uszkodzony albo nie jest plikiem danych programu Cibarium.")
                .arg(path),
            false};
}

// The names in the first column of a statement's rows, in lower case; the statement may bind :table.
bool ReadNames(QSqlQuery& query, const QString& sql, QSet<QString>* names, const QString& table = {}) {
    // Preparing anew lets a caller use one query for many statements. After a false return the
    // query still holds the error, which FailedRead reports. Names are added to the set without
    // clearing it, so callers pass a fresh set for each table.
    if (!query.prepare(sql)) {
        return false;
    }
    if (!table.isEmpty()) {
        query.bindValue(QStringLiteral(":table"), table);
    }
    if (!query.exec()) {
        return false;
    }
    while (query.next()) {
        names->insert(query.value(0).toString().toLower());
    }
    return true;
}

} // namespace

const QMap<QString, QStringList>& ProgramTables() {
    return RequiredColumns();
}

// Works on the path alone, without a database connection. The tests go from the general to the
// particular, so the reason given is the first thing that is wrong.
QString CheckDataFileHeader(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty()) {
        return NoFileNamedText();
    }
    if (!info.exists()) {
        return QStringLiteral("The file \"%1\" does not exist.").arg(path);
    }
    // A folder also exists, so it needs a refusal of its own.
    if (!info.isFile()) {
        return QStringLiteral("\"%1\" is not a file.").arg(path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("The file \"%1\" cannot be read.").arg(path);
    }
    // The length is given because the header's 16th byte is a null: without it the text would end
    // after 15 bytes and the null would not be compared.
    static const QByteArray header("SQLite format 3\0", 16);
    const QByteArray start = file.read(0x20);
    // Tested before the SQLite header, so that a Jet file gets the advice to convert it instead of
    // the general refusal below.
    if (JetHeaderOf(start) != TJetHeader::None) {
        return Caption(
                   "The file \"%1\" is a Jet database, as the legacy diet calculator wrote its data files: "
                   "convert it first (File, Open Diet Calculator, or cibarium-cli convert).",
                   "Plik „%1” jest bazą danych Jet, w jakiej dawny kalkulator diety zapisywał swoje pliki "
                   "danych: najpierw go przekształć (Plik, Otwórz kalkulator diety albo cibarium-cli "
                   "convert).")
            .arg(path);
    }
    // A file shorter than 16 bytes, an empty one included, cannot start with the header and fails
    // here too.
    if (!start.startsWith(header)) {
        return QStringLiteral("The file \"%1\" is not a Cibarium data file.").arg(path);
    }
    return {};
}

// Goes from the whole file to its parts: the table list, the engine's quick check, each required
// table with its columns, then the settings row. The first failure ends the check, so the refusal
// names one problem even if there are more.
TFileRefusal CheckDataFileContents(const QSqlDatabase& db) {
    const QString path = db.databaseName();
    QSqlQuery query(db);
    QSet<QString> tables;
    const TDataEngine& engine = TDataEngine::Of(db);
    if (!ReadNames(query, engine.TableNamesQuery(), &tables)) {
        return FailedRead(db, query);
    }
    // The quick check reads every page of the file: a damaged table is found before anything reads it.
    if (const QString check = engine.QuickCheckQuery(); !check.isEmpty()) {
        // Only the first row is read: it is "ok" or a problem, which goes into the message. An
        // engine with an empty check query skips this step.
        if (!query.exec(check) || !query.next()) {
            return FailedRead(db, query);
        }
        const QString verdict = query.value(0).toString();
        if (verdict != QLatin1String("ok")) {
            return {QStringLiteral("The file \"%1\" is damaged (%2).").arg(path, verdict), false};
        }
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
        if (!ReadNames(query, engine.ColumnNamesQuery(), &columns, table.key())) {
            return FailedRead(db, query);
        }
        for (const QString& column : table.value()) {
            // A missing column refuses the file only if it is not a schema addition. The file's
            // names are already in lower case, so the schema's name is lowered as well:
            // "Product_Name" is looked up as "product_name".
            if (!columns.contains(column.toLower()) && !IsSchemaAddition(table.key(), column)) {
                return {QStringLiteral("The file \"%1\" is not a complete Cibarium data file: the table %2 "
                                       "has no column %3.")
                            .arg(path, table.key(), column),
                        false};
            }
        }
    }
    // COUNT without grouping gives one row even for an empty table, so having no row means a
    // failed read, and an empty table reaches the next test as 0.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM tblSystem")) || !query.next()) {
        return FailedRead(db, query);
    }
    if (query.value(0).toLongLong() < 1) {
        return {QStringLiteral("The data file \"%1\" has no settings row.").arg(path), false};
    }
    return {};
}

// Unlike CheckDataFileContents, this goes on after the first gap and also lists schema additions,
// which the caller tells apart with IsSchemaAddition. After a false return the list may hold only
// part of the gaps.
bool MissingSchema(const QSqlDatabase& db, QList<TSchemaPart>* missing) {
    missing->clear();
    QSqlQuery query(db);
    QSet<QString> tables;
    const TDataEngine& engine = TDataEngine::Of(db);
    if (!ReadNames(query, engine.TableNamesQuery(), &tables)) {
        return false;
    }
    const TTableColumns& required = RequiredColumns();
    for (auto table = required.cbegin(); table != required.cend(); ++table) {
        if (!tables.contains(table.key().toLower())) {
            // A table that is gone is one entry with an empty column: lacking a table of five
            // columns gives one entry, not five.
            missing->append({table.key(), QString()});
            continue;
        }
        QSet<QString> columns;
        if (!ReadNames(query, engine.ColumnNamesQuery(), &columns, table.key())) {
            return false;
        }
        for (const QString& column : table.value()) {
            if (!columns.contains(column.toLower())) {
                missing->append({table.key(), column});
            }
        }
    }
    return true;
}

// The engine's query gives the type, name and table in that order. Only the name decides whether
// an object is the program's own.
bool ForeignSchema(const QSqlDatabase& db, QList<TSchemaObject>* foreign) {
    foreign->clear();
    QSqlQuery query(db);
    if (!query.exec(TDataEngine::Of(db).TriggersAndViewsQuery())) {
        qCWarning(lcData).noquote() << "Reading the data file failed:" << query.lastError().text();
        return false;
    }
    while (query.next()) {
        const QString name = query.value(1).toString();
        if (!ProgramSchema().Others.contains(name.toLower())) {
            foreign->append({query.value(0).toString(), name, query.value(2).toString()});
        }
    }
    return true;
}

QString SchemaPartText(const TSchemaPart& part) {
    // Both names go into one arg call, so a "%1" inside a table's name is not taken for a place to
    // fill.
    return part.Column.isEmpty() ? Caption("the table %1", "tabela %1").arg(part.Table)
                                 : Caption("the column %2 of the table %1", "kolumna %2 tabeli %1")
                                       .arg(part.Table, part.Column);
}

QString ForeignSchemaText(const QList<TSchemaObject>& objects) {
    QStringList names;
    // Anything that is not a "trigger" is worded as a view. An empty list gives an empty text.
    for (const TSchemaObject& object : objects) {
        names
            << (object.Type == QLatin1String("trigger")
                    ? Caption("the trigger %1 on %2", "wyzwalacz %1 tabeli %2").arg(object.Name, object.Table)
                    : Caption("the view %1", "widok %1").arg(object.Name));
    }
    return names.join(QStringLiteral(", "));
}
