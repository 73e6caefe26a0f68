#pragma once

#include <QStringList>

class TDataSetRow;

// The calculated fields of the shared lists, computed for each row from its own columns, the energy unit
// and the language. The field names are those that the grids and the printed reports refer to.

// Protein_Ratio, Fat_Ratio and Carbo_Ratio from the three named columns.
void SetRatioFields(TDataSetRow& row, const QString& protein, const QString& fat, const QString& carbo);

extern const QStringList ProductCalculatedFields;
void CalculateProductFields(TDataSetRow& row);

extern const QStringList RecipeCalculatedFields;
void CalculateRecipeFields(TDataSetRow& row);

// The shopping list: its rows with the product table's name (the heading of the products of no product
// table for those: Product_Table_Seq 0) and what to buy of each product, in the order the list is shown.
extern const QString ShoppingSQL;
// The language text that heads the products of no product table.
constexpr int OtherProductsText = 399;
// HowMuch: the amount to buy and its unit ("1.25 kg", "14 slices"), the exact need beside it where it
// differs, or "to taste"; NotBoughtLine: the line that names what the list leaves out as needing no buying
// (empty for none); and the heading of the products of no product table.
extern const QStringList ShoppingCalculatedFields;
// The line under a shopping list that names the products left out as needing no buying; empty for none.
QString NotBoughtLine(const QStringList& notBought);
void CalculateShoppingFields(TDataSetRow& row);

extern const QStringList PersonCalculatedFields;
void CalculatePersonFields(TDataSetRow& row);
// A daily energy target (kcal) in the unit shown; empty while there is none.
QString EnergyTargetText(const QVariant& kcal);

extern const QStringList DieticianReportCalculatedFields;
void CalculateDieticianReportFields(TDataSetRow& row);
