#pragma once

#include "TLookupList.h"
#include "TRowSnapshot.h"

#include <QMetaObject>

class TChangeNotifier;
class TfrmData;

// A named row of a small lookup table.
struct TNamedItem {
    int Seq = 0;
    QString Name;
};

struct TProductTable : TNamedItem {};
struct TGroup : TNamedItem {};

// A lookup table loaded in the order of its names.
template <typename TItem> class TNamedItemList : public TLookupList<TItem> {
public:
    TNamedItemList(QString table, QString nameColumn)
        : m_table(std::move(table)), m_nameColumn(std::move(nameColumn)) {}
    ~TNamedItemList();
    TNamedItemList(const TNamedItemList&) = delete;
    TNamedItemList& operator=(const TNamedItemList&) = delete;

    bool LoadFromDatabase(TfrmData& data);
    // Loads itself again from the data module whenever its notifier's signal tells that its table changed (a
    // change of this program, undone or redone, or of another program).
    void Follow(TfrmData& data, void (TChangeNotifier::*changed)());

private:
    QString m_table;
    QString m_nameColumn;
    QMetaObject::Connection m_following;
};

// Product tables (the categories of products).
class TProductTableList : public TNamedItemList<TProductTable> {
public:
    TProductTableList()
        : TNamedItemList(QStringLiteral("tblProductTable"), QStringLiteral("ProductTable_Name")) {}
};

// Recipe groups.
class TGroupList : public TNamedItemList<TGroup> {
public:
    TGroupList() : TNamedItemList(QStringLiteral("tblGroup"), QStringLiteral("Group_Name")) {}
};

// The lists of the run, loaded by the main window.
TProductTableList& ProductTableList();
TGroupList& GroupList();

// Stores a product table name (or a recipe group name): a new row for key 0, else a rename. The name follows
// the name rule (InputLimits.h; `storedName` is the name the row had, empty for a new one) and no other row
// of the table may have it as the data file compares names; false with a message otherwise. A rename to the
// stored name writes nothing. A rename writes nothing either when the stored row is no longer as `opened`
// read it (then it tells what became of it).
[[nodiscard]] bool SaveGroupName(TfrmData& data, bool recipeGroup, int seq, QString name,
                                 const QString& storedName, QString* error, TRowSnapshot* opened = nullptr);
// The stored row of a product table or recipe group that its editor renames.
TRowSnapshot GroupRows(TfrmData& data, bool recipeGroup, int seq);
// The stored name of a product table or recipe group; false when it could not be read or is gone.
[[nodiscard]] bool ReadGroupName(TfrmData& data, bool recipeGroup, int seq, QString* name);
// Deletes a product table or recipe group; products and recipes in it keep its key.
[[nodiscard]] bool DeleteGroupName(TfrmData& data, bool recipeGroup, int seq);
