#pragma once

#include "ui/common/TItemGridView.h"

class QStandardItemModel;
class TRecipeProductList;

// The ingredients of the recipe editor, product name and quantity a row. Every row carries the position of
// its ingredient in the recipe (IngredientIndexRole), so that a command acts on the ingredient of the
// current row whatever its texts. Enter and a double click ask to open it, Delete to delete it.
class TIngredientGrid : public TItemGridView {
    Q_OBJECT
public:
    explicit TIngredientGrid(QWidget* parent = nullptr);

    // Shows the ingredients; the current row stays where it was, within the rows there are.
    void ShowIngredients(const TRecipeProductList& ingredients);
    // The position in the recipe of the current row's ingredient; -1 for none.
    int CurrentIngredient() const;

private:
    QStandardItemModel* m_rows;
};
