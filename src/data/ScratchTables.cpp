/*
 * Looks up each table's source in the engine's catalogue and runs the statements the engine builds
 * from it to make the copy. Tables are handled in list order, and a failure stops there: the
 * copies made before it stay in place on the connection.
 */
#include "ScratchTables.h"

#include "TDataEngine.h"
#include "base/Failure.h"
#include "dmData.h"

#include <QSqlError>
#include <QSqlQuery>

bool UseScratchCopies(TfrmData& data, const QStringList& tables, QString* error) {
    const TDataEngine& engine = data.Engine();
    for (const QString& table : tables) {
        QSqlQuery source(data.Database());
        if (!data.OpenQuery(source, engine.ScratchSourceQuery(), {{QStringLiteral(":name"), table}})) {
            return Fail(error, source.lastError().text());
        }
        const QString found = source.next() ? source.value(0).toString() : QString();
        // No row and an empty value both count as a missing table, since the copy statements are
        // built from this value.
        if (found.isEmpty()) {
            return Fail(error, QStringLiteral("The data file has no table %1.").arg(table));
        }
        for (const QString& statement : engine.ScratchCopyStatements(table, found)) {
            if (!data.RunSQL(statement)) {
                return Fail(error, data.LastError());
            }
        }
    }
    return true;
}
const QStringList& ShoppingListTables() {
    static const QStringList tables = {QStringLiteral("tblPerson"), QStringLiteral("tblShopping"),
                                       QStringLiteral("tblShoppingHeader")};
    return tables;
}
