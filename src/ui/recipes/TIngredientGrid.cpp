/*
 * Fills a two-column grid with a recipe's ingredients and reports the current one by its recipe
 * position instead of its row.
 */
#include "TIngredientGrid.h"

#include "model/TRecipe.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <algorithm>

TIngredientGrid::TIngredientGrid(QWidget* parent)
    : TItemGridView(QColor(190, 149, 5), QColor(253, 241, 200), parent),
      m_rows(new QStandardItemModel(0, 2, this)) {
    setModel(m_rows);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->resizeSection(1, fontMetrics().averageCharWidth() * 22);
}

void TIngredientGrid::ShowIngredients(const TRecipeProductList& ingredients) {
    // Read before the refill, which may change the current row.
    const int current = currentIndex().row();
    ingredients.FillGrid(*m_rows);
    setCurrentIndex(m_rows->index(std::clamp(current, 0, m_rows->rowCount() - 1), 0));
}

int TIngredientGrid::CurrentIngredient() const {
    // Without a current row the data is an invalid QVariant, hence the -1.
    const QVariant index = currentIndex().data(IngredientIndexRole);
    return index.isValid() ? index.toInt() : -1;
}
