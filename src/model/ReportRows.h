#pragma once

#include <QList>

#include <optional>

class TDataSet;

// The rows of the printed reports, set as the query of a dataset that opens them when the report is rendered.

// The product (recipe) list with its calculated fields: the rows of the keys given, in their order (as a page
// shows them); every row in name order when no keys are given.
void SelectProductListRows(TDataSet& rows, const std::optional<QList<int>>& keys);
void SelectRecipeListRows(TDataSet& rows, const std::optional<QList<int>>& keys);

// The recipe with its ingredients, one row per ingredient (one row for a recipe without any), each with the
// settings, the recipe, its group, the product, the unit word and the recipe's group.
void SelectRecipeReportRows(TDataSet& rows, int recipeSeq);
// The menu of a day prepared for printing, by meal and name, with the person's targets.
void SelectMenuReportRows(TDataSet& rows);
// The shopping list prepared for printing.
void SelectShoppingReportRows(TDataSet& rows);
// The dietician's report prepared for printing, with the person.
void SelectDieticianReportRows(TDataSet& rows);
// The week plan prepared for printing, in day order, with the person and the person's targets.
void SelectWeekReportRows(TDataSet& rows);
// The family week prepared for printing, by nutrient and then by person.
void SelectFamilyReportRows(TDataSet& rows);
