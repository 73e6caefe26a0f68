#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>

#include <utility>

// Tells the lists, pages and boxes what the writes of the data file changed, so that each shows itself
// again; no command refreshes other windows by hand.
//
// Writers call a Note function after their write succeeded. Outside a transaction the signal goes out at
// once. Inside one, the data module holds the notes until the outermost transaction commits: then each kind
// changed is told once (a run that saves hundreds of recipes sends one RecipesChanged), and a transaction
// that rolls back sends nothing.
// The rows of a list that a change touched: the keys of those rows in ascending order, or every row when
// which ones is not known (an import, another program's change).
struct TChangedRows {
    bool Every = true;
    QList<int> Keys;

    bool operator==(const TChangedRows&) const = default;
};
Q_DECLARE_METATYPE(TChangedRows)

class TChangeNotifier : public QObject {
    Q_OBJECT
public:
    explicit TChangeNotifier(QObject* parent = nullptr) : QObject(parent) {}

    // Any product (recipe) may have changed.
    void NoteProducts();
    void NoteRecipes();
    // The products (recipes) of these keys were saved, added or deleted.
    void NoteProductRows(const QList<int>& seqs);
    void NoteRecipeRows(const QList<int>& seqs);
    void NotePersons();
    void NoteProductTables();
    void NoteRecipeGroups();
    // One person's menu of one day (a day number; 0 for the special menu).
    void NoteMenu(int personSeq, int date);
    // Menus of many days or persons (a cycle day, an import, a deletion).
    void NoteMenus();
    void NoteFileOpened();
    // Another program changed the file: any of the products, recipes, persons, groups, product tables and
    // menus may have changed (the file itself is the same one).
    void NoteOutsideChanges();

    // Used by the data module around its outermost transaction.
    void Hold();
    // Sends what was noted since Hold and stops holding.
    void Release();
    // Forgets what was noted since Hold (the transaction rolled back) and stops holding.
    void Drop();

Q_SIGNALS:
    // Another data file was opened (or the same one again): everything shown is out of date.
    void FileOpened();
    void ProductTablesChanged();
    void RecipeGroupsChanged();
    void ProductsChanged(const TChangedRows& rows);
    void RecipesChanged(const TChangedRows& rows);
    void PersonsChanged();
    // The menu of one person and day changed.
    void MenuChanged(int personSeq, int date);
    // Menus of several days or persons changed.
    void MenusChanged();

private:
    enum TKind : unsigned {
        KindFile = 1U << 0U,
        KindProductTables = 1U << 1U,
        KindRecipeGroups = 1U << 2U,
        KindProducts = 1U << 3U,
        KindRecipes = 1U << 4U,
        KindPersons = 1U << 5U,
        KindMenus = 1U << 6U, // many menus
    };
    // The keys noted of one kind of rows; every row once a note did not say which.
    struct TRowNotes {
        bool Every = false;
        QSet<int> Keys;

        void Add(const QList<int>& seqs);
        TChangedRows Rows() const;
    };
    void Note(unsigned kinds);
    void NoteRows(unsigned kind, TRowNotes& notes, const QList<int>& seqs);
    void Send(unsigned kinds, const QSet<std::pair<int, int>>& menus);

    bool m_held = false;
    unsigned m_pending = 0;
    QSet<std::pair<int, int>> m_menus; // single menus noted while held: person, date
    TRowNotes m_products;              // noted since the last sending
    TRowNotes m_recipes;
};
