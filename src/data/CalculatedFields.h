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

extern const QStringList ShoppingCalculatedFields;
void CalculateShoppingFields(TDataSetRow& row);

extern const QStringList PersonCalculatedFields;
void CalculatePersonFields(TDataSetRow& row);

extern const QStringList DieticianReportCalculatedFields;
void CalculateDieticianReportFields(TDataSetRow& row);
