/*
 * Builds one SELECT for either recipes or products, narrowed to a group or product table when the
 * filter names one, and copies the rows into the caller's lists. Table and column names come from
 * fixed literals; the filter reaches the statement only as a bound number.
 */
#include "ItemNames.h"

#include "TProductTable.h"
#include "base/ItemKinds.h"
#include "data/dmData.h"

#include <QSqlQuery>

bool ReadItemNames(TfrmData& data, int itemType, const QString& filter, QStringList& names,
                   QStringList* descriptions) {
    // Cleared before the item type is checked, so an unknown type also leaves both lists empty.
    names.clear();
    if (descriptions != nullptr) {
        descriptions->clear();
    }
    const bool recipe = itemType == ItemKindRecipe;
    if (!recipe && itemType != ItemKindProduct) {
        return false;
    }
    // 0 stands for no filter, which is also the result of a name that is not found.
    int filterSeq = 0;
    if (recipe) {
        const TGroup* group = GroupList().FindByName(filter);
        filterSeq = group != nullptr ? group->Seq : 0;
    } else {
        const TProductTable* table = ProductTableList().FindByName(filter);
        filterSeq = table != nullptr ? table->Seq : 0;
    }
    const QString name = recipe ? QStringLiteral("Recipe_Name") : QStringLiteral("Product_Name");
    // Recipes select NULL in place of a description, so both kinds yield two columns and the loop
    // below needs no distinction.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                      .arg(name, recipe ? QStringLiteral("NULL") : QStringLiteral("Product_Description"),
                           recipe ? QStringLiteral("tblRecipe") : QStringLiteral("tblProduct"));
    QVariantMap params;
    if (filterSeq > 0) {
        sql += recipe ? QStringLiteral(" WHERE Recipe_Group_Seq = :filter")
                      : QStringLiteral(" WHERE Product_Table_Seq = :filter");
        params.insert(QStringLiteral(":filter"), filterSeq);
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        sql + QStringLiteral(" ORDER BY ") + name + QStringLiteral(" COLLATE NAMEORDER"),
                        params)) {
        return false;
    }
    while (query.next()) {
        names << query.value(0).toString();
        if (descriptions != nullptr) {
            *descriptions << query.value(1).toString();
        }
    }
    return true;
}
