#pragma once

#include "model/TNutrientDefinitions.h"
#include "model/TRecipeNutrients.h"

#include <QWidget>

class QLabel;
class QStandardItemModel;
class QTableView;
class TfrmData;
class TRecipe;

// The recipe editor's page of nutrients beside energy, protein, fat and carbohydrate: each nutrient that
// some ingredient has a value of, per 100 g and per portion. Where ingredients lack a value the figures are
// lower bounds ("≥ 12.3 g"); the row says how many ingredients, of what share of the weight, lack it, and
// below the grid the chosen row's ingredients without a value are named.
class TRecipeNutrientsPage : public QWidget {
    Q_OBJECT
public:
    TRecipeNutrientsPage(TfrmData& data, QWidget* parent = nullptr);

    void SetCaptions();
    // Computes and shows the recipe's nutrients as its ingredients are now. When the definitions or the
    // values of the ingredients cannot be read, the page shows none and says why.
    void ShowRecipe(const TRecipe& recipe);
    // The totals shown.
    const QList<TNutrientTotal>& Totals() const { return m_totals; }

private:
    void ShowHint(const QString& failure);
    void ShowLacking();

    TfrmData& m_data;
    TNutrientDefinitions m_definitions;
    QString m_unread; // why the definitions could not be read; empty when they were
    QList<TNutrientTotal> m_totals;
    QLabel* lblRecipeNutrientsHint;
    QTableView* grdRecipeNutrients;
    QLabel* lblRecipeNutrientsLacking; // the ingredients that lack a value of the chosen row's nutrient
    QStandardItemModel* m_rows;
};
