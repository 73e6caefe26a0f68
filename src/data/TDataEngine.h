#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the two database engines do differently: a household in a data file (SQLite) and one on a
// PostgreSQL server. Every other statement of the program is written once and runs on both; here are the
// statements and the schema that differ, one engine class each (TSqliteEngine.h, TServerEngine.h).
// A name of the schema as a quoted identifier, for the statements that name what another program made.
QString QuotedName(const QString& name);

class TDataEngine {
public:
    virtual ~TDataEngine() = default;

    // The engine of a connection, by its driver.
    static const TDataEngine& Of(const QSqlDatabase& db);

    // The Qt driver of the engine.
    virtual QString Driver() const = 0;
    // Whether the household is on a server (no file, no file checks, several computers at once).
    virtual bool IsServer() const = 0;

    // A statement of the program's schema (resources/template/schema.sql, a table, an index, or one column's
    // declaration for ALTER TABLE ... ADD COLUMN) as this engine takes it.
    virtual QString SchemaStatement(const QString& statement) const = 0;

    // Statements that read the catalogue: the names of the tables, of the indexes, of the columns of the
    // table :table, and the triggers and views (type, name, table) in the first columns of their rows.
    virtual QString TableNamesQuery() const = 0;
    virtual QString IndexNamesQuery() const = 0;
    virtual QString ColumnNamesQuery() const = 0;
    virtual QString TriggersAndViewsQuery() const = 0;

    // The statement that begins a write transaction: it waits for another writer rather than failing later.
    virtual QString BeginWriteStatement() const = 0;
    // The statement that makes the connection refuse every write (or allow them again).
    virtual QString WriteGuardStatement(bool refused) const = 0;
    // A statement whose one value changes whenever another connection committed a change; empty when the
    // engine has none.
    virtual QString OutsideChangesQuery() const = 0;
    // A statement whose one value is "ok" when a quick look finds nothing damaged; empty when the engine
    // looks after that itself.
    virtual QString QuickCheckQuery() const = 0;
    // The statement whose rows tell what is damaged ("ok" when nothing is); empty when the engine looks
    // after that itself.
    virtual QString IntegrityQuery(int lines) const = 0;
    // A condition that `column` matches a pattern of the file's GLOB form ("*[abc]*", "[abc]*") bound as
    // `placeholder`, and the pattern as the condition wants it.
    virtual QString MatchCondition(const QString& column, const QString& placeholder) const = 0;
    virtual QString MatchPattern(const QString& glob) const = 0;
    // The statements that give this connection its own copy of a table, filled with the table's rows, which
    // the statements that follow read and write in place of the table. What they need to know of the table
    // (`found`) is the one value of the table's row of ScratchSourceQuery (with :name), which has no row when
    // there is no such table.
    virtual QString ScratchSourceQuery() const = 0;
    virtual QStringList ScratchCopyStatements(const QString& table, const QString& found) const = 0;
    // The last key an identity column of a table has given (deleted rows' keys are never given again): the
    // one value of the statement (none or NULL when it gave none yet); and the statements that make it go
    // on after `key`. `table` and `column` are names of the program's schema.
    virtual QString LastKeyQuery(const QString& table, const QString& column) const = 0;
    virtual QStringList SetLastKeyStatements(const QString& table, const QString& column,
                                             qint64 key) const = 0;
    // The statements that make the row numbers of a table without a key go on after `last` (none where the
    // engine numbers them by itself).
    virtual QStringList SetRowKeyStatements(const QString& table, qint64 last) const = 0;
    // Whether a statement is run as a prepared one (the engine's server may prepare only some kinds).
    virtual bool Prepares(const QString& sql) const = 0;
    // Whether a forward-only query reads its rows one by one as they are asked for while other statements
    // run beside it. A server's driver streams such a query and loses the rest of its rows when another
    // statement runs, so its reads fetch whole results instead.
    virtual bool ReadsRowByRow() const = 0;
    // The statement that removes a trigger or a view (TriggersAndViewsQuery) of another program.
    virtual QString DropStatement(const QString& type, const QString& name, const QString& table) const = 0;
    // Whether the undo journal can record the rows a command changes.
    virtual bool RecordsRowImages() const = 0;
};
