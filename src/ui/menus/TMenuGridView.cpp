/*
 * Fills the menu grid from a menu and tells which item and meal the current row stands for.
 * ShowMenu lets the menu fill the model and then moves the current index; the selection methods
 * read that index through the model's roles, so no choice is stored here.
 */
#include "TMenuGridView.h"

#include "model/TMealMenu.h"
#include "model/TMenuGrid.h"
#include "ui/common/TDataGrid.h"

#include <QHeaderView>

#include <algorithm>

TMenuGridView::TMenuGridView(QWidget* parent)
    : TItemGridView(ChosenRed, ChosenPaleRed, parent), m_grid(new TMenuGrid(this)) {
    setObjectName(QStringLiteral("grdMealMenu"));
    setModel(m_grid);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); // the figures scroll into view on a small window
    setShowGrid(false);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->resizeSection(1, fontMetrics().averageCharWidth() * 18);
    for (int column = 2; column < MenuGridColumns; ++column) {
        horizontalHeader()->resizeSection(column, fontMetrics().averageCharWidth() * 9);
    }
}

void TMenuGridView::ShowMenu(const TMealMenuList& menu) {
    menu.FillMenuGrid(*m_grid);
    // A negative selected row becomes row 0.
    setCurrentIndex(m_grid->index(std::max(m_grid->SelectedRow(), 0), 0));
}

int TMenuGridView::SelectedItem() const {
    const QVariant item = currentIndex().data(MenuItemRole);
    // An invalid variant would convert to 0 and pass for a position, hence the explicit -1.
    return item.isValid() ? item.toInt() : -1;
}

int TMenuGridView::SelectedMealType() const {
    return currentIndex().data(MenuMealTypeRole).toInt();
}
