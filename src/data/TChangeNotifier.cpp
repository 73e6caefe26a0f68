#include "TChangeNotifier.h"

void TChangeNotifier::NoteProducts() {
    Note(KindProducts);
}

void TChangeNotifier::NoteRecipes() {
    Note(KindRecipes);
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
    m_held = true;
}

void TChangeNotifier::Release() {
    const unsigned kinds = std::exchange(m_pending, 0U);
    const QSet<std::pair<int, int>> menus = std::exchange(m_menus, {});
    m_held = false;
    Send(kinds, menus);
}

void TChangeNotifier::Drop() {
    m_pending = 0;
    m_menus.clear();
    m_held = false;
}

void TChangeNotifier::Send(unsigned kinds, const QSet<std::pair<int, int>>& menus) {
    // The lookup lists first (the boxes of the lists name them), the menus last (they show products,
    // recipes and persons).
    const std::pair<unsigned, void (TChangeNotifier::*)()> order[] = {
        {KindFile, &TChangeNotifier::FileOpened},
        {KindProductTables, &TChangeNotifier::ProductTablesChanged},
        {KindRecipeGroups, &TChangeNotifier::RecipeGroupsChanged},
        {KindProducts, &TChangeNotifier::ProductsChanged},
        {KindRecipes, &TChangeNotifier::RecipesChanged},
        {KindPersons, &TChangeNotifier::PersonsChanged},
    };
    for (const auto& [kind, signal] : order) {
        if ((kinds & kind) != 0) {
            Q_EMIT(this->*signal)();
        }
    }
    if ((kinds & KindMenus) != 0 || menus.size() > 1) {
        Q_EMIT MenusChanged();
    } else if (menus.size() == 1) {
        Q_EMIT MenuChanged(menus.begin()->first, menus.begin()->second);
    }
}
