/*
 * Collects what writers report and turns it into signals. Kinds are gathered as bits, rows and
 * single menus as sets, so repeated notes merge. Each note ends in Send, at once or through
 * Release when notes are held.
 */
#include "TChangeNotifier.h"

#include <algorithm>

void TChangeNotifier::TRowNotes::Add(const QList<int>& seqs) {
    for (const int seq : seqs) {
        Keys.insert(seq);
    }
}

// An unknown extent outweighs any keys noted: the empty result has Every set by default. Otherwise
// keys 7, 3, 7 give {false, {3, 7}}; sorting matters because a QSet has no fixed order and
// TChangedRows is compared by value.
TChangedRows TChangeNotifier::TRowNotes::Rows() const {
    if (Every) {
        return {};
    }
    TChangedRows rows{false, Keys.values()};
    std::sort(rows.Keys.begin(), rows.Keys.end());
    return rows;
}

void TChangeNotifier::NoteProducts() {
    // Set before Note, which may send immediately and take the row notes with it.
    m_products.Every = true;
    Note(KindProducts);
}

void TChangeNotifier::NoteRecipes() {
    m_recipes.Every = true;
    Note(KindRecipes);
}

void TChangeNotifier::NoteProductRows(const QList<int>& seqs) {
    NoteRows(KindProducts, m_products, seqs);
}

void TChangeNotifier::NoteRecipeRows(const QList<int>& seqs) {
    NoteRows(KindRecipes, m_recipes, seqs);
}

void TChangeNotifier::NoteRows(unsigned kind, TRowNotes& notes, const QList<int>& seqs) {
    // An empty list means nothing changed, so no signal goes out.
    if (!seqs.isEmpty()) {
        notes.Add(seqs);
        Note(kind);
    }
}

void TChangeNotifier::NotePersons() {
    Note(KindPersons);
}

void TChangeNotifier::NoteProductTables() {
    Note(KindProductTables);
}

void TChangeNotifier::NoteRecipeGroups() {
    Note(KindRecipeGroups);
}

void TChangeNotifier::NoteMenu(int personSeq, int date) {
    if (m_held) {
        m_menus.insert({personSeq, date});
    } else {
        Send(0, {{personSeq, date}});
    }
}

void TChangeNotifier::NoteMenus() {
    Note(KindMenus);
}

void TChangeNotifier::NoteFileOpened() {
    Note(KindFile);
}

void TChangeNotifier::NoteOutsideChanges() {
    m_products.Every = true;
    m_recipes.Every = true;
    Note(KindProductTables | KindRecipeGroups | KindProducts | KindRecipes | KindPersons | KindMenus);
}

void TChangeNotifier::Note(unsigned kinds) {
    if (m_held) {
        m_pending |= kinds;
    } else {
        Send(kinds, {});
    }
}

void TChangeNotifier::Hold() {
    // A plain flag, not a count: a single Release or Drop ends the holding, so only the outermost
    // transaction may call this.
    m_held = true;
}

void TChangeNotifier::Release() {
    const unsigned kinds = std::exchange(m_pending, 0U);
    const QSet<std::pair<int, int>> menus = std::exchange(m_menus, {});
    // Cleared before sending, so a note made by a listener goes out directly instead of waiting
    // for a Release that may not come.
    m_held = false;
    Send(kinds, menus);
}

void TChangeNotifier::Drop() {
    m_pending = 0;
    m_menus.clear();
    // The row notes go as well; otherwise the next sending would name rows whose change was rolled
    // back.
    m_products = {};
    m_recipes = {};
    m_held = false;
}

void TChangeNotifier::Send(unsigned kinds, const QSet<std::pair<int, int>>& menus) {
    // The lookup lists first (the boxes of the lists name them), the menus last (they show products,
    // recipes and persons).
    // The rows noted go with this sending; what a listener notes meanwhile goes with the next.
    const TChangedRows products = std::exchange(m_products, {}).Rows();
    const TChangedRows recipes = std::exchange(m_recipes, {}).Rows();
    const std::pair<unsigned, void (TChangeNotifier::*)()> order[] = {
        {KindFile, &TChangeNotifier::FileOpened},
        {KindProductTables, &TChangeNotifier::ProductTablesChanged},
        {KindRecipeGroups, &TChangeNotifier::RecipeGroupsChanged},
    };
    for (const auto& [kind, signal] : order) {
        if ((kinds & kind) != 0) {
            Q_EMIT(this->*signal)();
        }
    }
    if ((kinds & KindProducts) != 0) {
        Q_EMIT ProductsChanged(products);
    }
    if ((kinds & KindRecipes) != 0) {
        Q_EMIT RecipesChanged(recipes);
    }
    if ((kinds & KindPersons) != 0) {
        Q_EMIT PersonsChanged();
    }
    // Two or more single menus, or a note of many, become one MenusChanged; exactly one pair keeps
    // its person and day.
    if ((kinds & KindMenus) != 0 || menus.size() > 1) {
        Q_EMIT MenusChanged();
    } else if (menus.size() == 1) {
        Q_EMIT MenuChanged(menus.begin()->first, menus.begin()->second);
    }
}
