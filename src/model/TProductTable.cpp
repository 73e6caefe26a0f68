#include "TProductTable.h"

#include "data/dmData.h"

#include <QSqlQuery>

template <typename TItem> bool TNamedItemList<TItem>::LoadFromDatabase() {
    this->m_items.clear();
    if (frmData == nullptr) {
        return false;
    }
    QSqlQuery query(frmData->Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT Seq, %1 FROM %2 ORDER BY %1, Seq").arg(m_nameColumn, m_table))) {
        return false;
    }
    while (query.next()) {
        TItem item;
        item.Seq = query.value(0).toInt();
        item.Name = query.value(1).toString();
        this->m_items.append(item);
    }
    return true;
}

template class TNamedItemList<TProductTable>;
template class TNamedItemList<TGroup>;

TProductTableList& ProductTableList() {
    static TProductTableList list;
    return list;
}

TGroupList& GroupList() {
    static TGroupList list;
    return list;
}

namespace {

QString GroupTable(bool recipeGroup) {
    return recipeGroup ? QStringLiteral("tblGroup") : QStringLiteral("tblProductTable");
}

} // namespace

bool SaveGroupName(bool recipeGroup, int seq, const QString& name) {
    const QString column = recipeGroup ? QStringLiteral("Group_Name") : QStringLiteral("ProductTable_Name");
    if (seq == 0) {
        return frmData->RunSQL(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (:name)").arg(GroupTable(recipeGroup), column),
            {{QStringLiteral(":name"), name}});
    }
    return frmData->RunSQL(
        QStringLiteral("UPDATE %1 SET %2 = :name WHERE Seq = :seq").arg(GroupTable(recipeGroup), column),
        {{QStringLiteral(":name"), name}, {QStringLiteral(":seq"), seq}});
}

bool DeleteGroupName(bool recipeGroup, int seq) {
    return frmData->RunSQL(QStringLiteral("DELETE FROM %1 WHERE Seq = :seq").arg(GroupTable(recipeGroup)),
                           {{QStringLiteral(":seq"), seq}});
}
