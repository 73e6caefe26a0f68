#pragma once

#include "TDataSet.h"

#include <QString>

// The statements of the product and recipe lists with a filter and an order (made by the program from keys
// and fixed column names only).
QString ProductListSQL(const QString& filter, const QString& order);
QString RecipeListSQL(const QString& filter, const QString& order);

// A nutrient that the product list shows in a column of its own: its key, the decimals it is shown with, and
// whether the column is salt worked out from this nutrient (sodium, in milligrams).
struct TListNutrient {
    int Seq = 0;
    int Decimals = 1;
    bool AsSalt = false;

    bool operator==(const TListNutrient&) const = default;
};
// The field of the product list's index that holds a nutrient's value per 100 g (empty when not measured).
QString ProductNutrientField(const TListNutrient& nutrient);

// What the main window's lists hold of every row: the key, the group, the name and the values they sort by
// (for recipes also the values per portion, named as the per-100-g column with "_PerServe" added; for
// products the values of the nutrients given, joined only for them); the other fields are read for the rows
// shown.
QString ProductIndexSQL(const QList<TListNutrient>& nutrients = {});
TRowDetails ProductRowDetails();
QString RecipeIndexSQL();
TRowDetails RecipeRowDetails();

// A recipe's value per portion from its value per 100 g; 0 for a recipe of no portions.
QString PerServeExpression(const QString& per100gColumn);
// The field of the recipe list's index that holds the per-portion value of a per-100-g column.
QString PerServeField(const QString& per100gColumn);
