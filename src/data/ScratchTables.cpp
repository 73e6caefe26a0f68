#include "ScratchTables.h"

#include "base/Failure.h"
#include "dmData.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

bool UseScratchCopies(TfrmData& data, const QStringList& tables, QString* error) {
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QString& table : tables) {
        QSqlQuery definition(data.Database());
        if (!data.OpenQuery(
                definition,
                QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = :name"),
                {{QStringLiteral(":name"), table}})) {
            return Fail(error, definition.lastError().text());
        }
        // The table's own definition, so that its keys, defaults and collations hold in the copy too.
        QString create = definition.next() ? definition.value(0).toString() : QString();
        if (!create.contains(createTable)) {
            return Fail(error, QStringLiteral("The data file has no table %1.").arg(table));
        }
        create.replace(createTable, QStringLiteral("CREATE TEMP TABLE "));
        if (!data.RunSQL(create) ||
            !data.RunSQL(QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%1").arg(table))) {
            return Fail(error, data.LastError());
        }
    }
    return true;
}

const QStringList& ShoppingListTables() {
    static const QStringList tables = {QStringLiteral("tblPerson"), QStringLiteral("tblShopping"),
                                       QStringLiteral("tblShoppingHeader")};
    return tables;
}
