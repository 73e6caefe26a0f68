#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>

// The order of names (products, recipes, tables, groups, people, measures) as a reader of the program's
// language expects it: Polish rules while the texts are Polish (Ł after L, Ś after S), the user's own
// locale otherwise. Letter case does not decide the order; names that differ only in case compare equal.
QLocale NameLocale();

// One comparison of names. It follows the program's language: a change of language takes effect at the
// next comparison. Lists sort with it (std::sort(..., TNameOrder())), and the data file's connection
// uses one for its name collation, so that a list read from the file and a list sorted in memory agree.
class TNameOrder {
public:
    TNameOrder();

    // Negative, zero or positive as a comes before, together with or after b.
    int Compare(const QString& a, const QString& b) const;
    bool operator()(const QString& a, const QString& b) const { return Compare(a, b) < 0; }
    // A key of the name that compares with the keys of other names as the names compare (much faster than
    // comparing the names, for sorting many).
    QCollatorSortKey SortKey(const QString& name) const;

private:
    void Follow() const;

    mutable int m_language = 0;
    mutable QCollator m_collator;
};
