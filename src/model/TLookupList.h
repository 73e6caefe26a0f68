#pragma once

#include "FillTargets.h"

#include <QList>
#include <QString>

// A list of lookup rows (each with a Seq and a Name), kept in the order in which they were loaded.
template <typename TItem> class TLookupList {
public:
    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    const TItem& At(int index) const { return m_items.at(index); }

    // The names, in list order; nothing selected.
    void FillComboBox(TComboBoxTarget& box) const {
        FillComboBoxWhere(box, [](const TItem&) { return true; });
    }

    const TItem* FindBySeq(int seq) const {
        return FindFirst([seq](const TItem& item) { return item.Seq == seq; });
    }
    // The first row whose name equals the text exactly (case-sensitive).
    const TItem* FindByName(const QString& name) const {
        return FindFirst([&name](const TItem& item) { return item.Name == name; });
    }

protected:
    template <typename TPredicate> const TItem* FindFirst(TPredicate predicate) const {
        for (const TItem& item : m_items) {
            if (predicate(item)) {
                return &item;
            }
        }
        return nullptr;
    }

    template <typename TPredicate> void FillComboBoxWhere(TComboBoxTarget& box, TPredicate predicate) const {
        box.Items.clear();
        box.ItemIndex = -1;
        for (const TItem& item : m_items) {
            if (predicate(item)) {
                box.Items.append(item.Name);
            }
        }
    }

    QList<TItem> m_items;
};
