#pragma once

#include "ui/common/TItemGridView.h"

class TMealMenuList;
class TMenuGrid;

// The menu grid of the calendar page: a heading row per meal and its items below, drawn without lines, the
// row chosen in red. Return or Enter (and a double click) ask to open the chosen item, Delete to delete it.
class TMenuGridView : public TItemGridView {
    Q_OBJECT
public:
    explicit TMenuGridView(QWidget* parent = nullptr);

    // Shows a menu's rows and chooses the row of the menu state's last item (else the first row).
    void ShowMenu(const TMealMenuList& menu);
    // The position in the menu of the chosen row's item; -1 for a heading row or none.
    int SelectedItem() const;
    // The meal of the chosen row (heading or item); 0 for none.
    int SelectedMealType() const;

private:
    TMenuGrid* m_grid;
};
