/*
 * Loads the lookup lists of product tables and recipe groups, and saves, reads and deletes single
 * names in their tables. The flag `recipeGroup` picks table, column and kind of name, so both
 * kinds share the same steps. SaveGroupName checks and writes within one transaction. Once a name
 * is stored or deleted, GroupNamesChanged loads the shared list again and then sends the notice.
 */
#include "TProductTable.h"

#include "InputLimits.h"
#include "NameCheck.h"
#include "TAppContext.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/TChangeNotifier.h"
#include "data/TDataEngine.h"
#include "data/TRunResult.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QSqlQuery>

// The list is emptied first and stays empty when the query fails. Names the collation NAMEORDER
// holds equal follow by key.
template <typename TItem> bool TNamedItemList<TItem>::LoadFromDatabase(TfrmData& data) {
    this->m_items.clear();
    QSqlQuery query(data.Database());
    // A forward-only query need not keep the rows it has passed; this loop reads each row once and
    // never goes back.
    query.setForwardOnly(data.Engine().ReadsRowByRow());
    if (!query.exec(QStringLiteral("SELECT Seq, %1 FROM %2 ORDER BY %1 COLLATE NAMEORDER, Seq")
                        .arg(m_nameColumn, m_table))) {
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

// The connection has no receiver object whose end would break it, and its lambda holds `this`, so
// a later signal would reach a destroyed list if it were left in place.
template <typename TItem> TNamedItemList<TItem>::~TNamedItemList() {
    QObject::disconnect(m_following);
}

template <typename TItem>
void TNamedItemList<TItem>::Follow(TfrmData& data, void (TChangeNotifier::*changed)()) {
    // Following anew replaces the earlier connection; otherwise one signal would load the list
    // twice.
    QObject::disconnect(m_following);
    // A list that cannot be read stays empty; the page that reads it next tells why.
    m_following = QObject::connect(&data.Changes(), changed, [this, &data] { LoadFromDatabase(data); });
}

// The member functions are defined in this source file, so each item type needs its instantiation
// here, or other sources using it do not link.
template class TNamedItemList<TProductTable>;
template class TNamedItemList<TGroup>;

TProductTableList& ProductTableList() {
    return TAppContext::Current().ProductTables();
}

TGroupList& GroupList() {
    return TAppContext::Current().Groups();
}

namespace {

QString GroupTable(bool recipeGroup) {
    return recipeGroup ? QStringLiteral("tblGroup") : QStringLiteral("tblProductTable");
}

QString GroupColumn(bool recipeGroup) {
    return recipeGroup ? QStringLiteral("Group_Name") : QStringLiteral("ProductTable_Name");
}

// Loads the shared list of the kind again and tells whoever shows its names.
void GroupNamesChanged(TfrmData& data, bool recipeGroup) {
    // The list is loaded before the notice goes out, so that whoever redraws on it finds the new
    // names.
    if (recipeGroup) {
        GroupList().LoadFromDatabase(data);
        data.Changes().NoteRecipeGroups();
    } else {
        ProductTableList().LoadFromDatabase(data);
        data.Changes().NoteProductTables();
    }
}

} // namespace

bool SaveGroupName(TfrmData& data, bool recipeGroup, int seq, QString name, const QString& storedName,
                   QString* error, TRowSnapshot* opened) {
    // An unchanged name succeeds before any check of the stored row or of the name. A new row goes
    // on even when both names are empty, so that the name check judges it.
    if (seq != 0 && name == storedName) {
        return true;
    }
    // Opened before the checks, so that they and the write belong to one transaction; the early
    // returns below leave it uncommitted.
    TTransaction transaction(data);
    if (seq != 0 && opened != nullptr && !opened->StillAsRead(error)) {
        return false;
    }
    // The name is passed by address, and what the check leaves in it is what gets stored.
    if (CheckNameFree(data, recipeGroup ? TNameKind::RecipeGroup : TNameKind::ProductTable, &name, storedName,
                      seq, error) != TNameVerdict::Free) {
        return false;
    }
    const QString table = GroupTable(recipeGroup);
    const QString column = GroupColumn(recipeGroup);
    TRunResult result;
    // The return values of both statements are left aside, as `result` tells of an error and of
    // the rows written.
    if (seq == 0) {
        data.RunSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (:name)").arg(table, column),
                    {{QStringLiteral(":name"), name}}, &result);
    } else {
        data.RunSQL(QStringLiteral("UPDATE %1 SET %2 = :name WHERE Seq = :seq").arg(table, column),
                    {{QStringLiteral(":name"), name}, {QStringLiteral(":seq"), seq}}, &result);
    }
    // A rename of a row deleted meanwhile is no error to the database: it just affects 0 rows,
    // which is told here as a name that no longer exists.
    if (!result.Error.isEmpty() || result.RowsAffected != 1) {
        return Fail(error,
                    QStringLiteral("The name could not be saved: %1")
                        .arg(result.Error.isEmpty() ? QStringLiteral("it no longer exists.") : result.Error));
    }
    if (!transaction.Commit()) {
        return Fail(error, QStringLiteral("The name could not be saved: %1").arg(data.LastError()));
    }
    GroupNamesChanged(data, recipeGroup);
    return true;
}

TRowSnapshot GroupRows(TfrmData& data, bool recipeGroup, int seq) {
    return TRowSnapshot::OfRow(data, GroupTable(recipeGroup), seq);
}

// `name` is written only on success.
bool ReadGroupName(TfrmData& data, bool recipeGroup, int seq, QString* name) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT %1 FROM %2 WHERE Seq = :seq")
                            .arg(GroupColumn(recipeGroup), GroupTable(recipeGroup)),
                        {{QStringLiteral(":seq"), seq}}) ||
        !query.next()) {
        return false;
    }
    *name = query.value(0).toString();
    return true;
}

// The number of rows deleted is not looked at, so a key already gone counts as deleted too.
bool DeleteGroupName(TfrmData& data, bool recipeGroup, int seq) {
    if (!data.RunSQL(QStringLiteral("DELETE FROM %1 WHERE Seq = :seq").arg(GroupTable(recipeGroup)),
                     {{QStringLiteral(":seq"), seq}})) {
        return false;
    }
    GroupNamesChanged(data, recipeGroup);
    return true;
}
