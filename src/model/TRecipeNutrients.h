#pragma once

#include "TNutrientDefinitions.h"
#include "base/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

class TfrmData;
class TRecipe;

// One ingredient as the nutrients of a dish count it: its name, what it weighs and what 100 g of its product
// hold.
struct TNutrientIngredient {
    QString Name;
    qint64 Grams = 0;
    TNutrientValues Per100g;
};

// A nutrient of a dish: the sum over the ingredients that have a value (each ingredient's amount to four
// decimals, as protein is summed), per 100 g of the cooked dish and per portion. Where ingredients that
// weigh something lack a value the sum is a lower bound: Lacking names them, LackingGrams is what they weigh.
struct TNutrientTotal {
    int NutrientSeq = 0;
    Currency Total;
    Currency Per100g;
    Currency PerPortion;
    QStringList Lacking;
    qint64 LackingGrams = 0;
    qint64 WeighedGrams = 0; // what every ingredient weighs together

    bool IsLowerBound() const { return !Lacking.isEmpty(); }
    // The part of the weight whose value is unknown, from 0 to 1.
    double LackingShare() const {
        return WeighedGrams > 0 ? static_cast<double>(LackingGrams) / static_cast<double>(WeighedGrams) : 0;
    }
};

// Every defined nutrient of a dish of those ingredients, `cookedWeight` grams and `portions` portions, in
// the order of the definitions. A nutrient no ingredient has a value of is absent (not measured).
QList<TNutrientTotal> SumNutrients(const QList<TNutrientIngredient>& ingredients,
                                   const TNutrientDefinitions& definitions, qint64 cookedWeight,
                                   qint64 portions);

// The recipe's ingredients with the nutrients of their products read from the data file; false when they
// could not be read.
[[nodiscard]] bool ReadNutrientIngredients(TfrmData& data, const TRecipe& recipe,
                                           QList<TNutrientIngredient>* ingredients);

// The values per 100 g a dish gives a product: those its ingredients give completely. A lower bound is left
// out, so that the product does not pass it off as measured.
TNutrientValues CompleteNutrientsPer100g(const QList<TNutrientTotal>& totals);

// A value of a nutrient as it is shown: "12.3 g", and for a lower bound "≥ 12.3 g".
QString NutrientValueText(const TNutrientDefinition& nutrient, Currency value, bool lowerBound);
// How much of a lower bound is lacking, in the user's words: "2 of 5 (35% of the weight)"; empty when
// nothing is.
QString LackingText(const TNutrientTotal& total, int ingredients);
// The ingredients that lack a value of the nutrient: "Without a value of sugars: Butter, Flour"; empty when
// none does.
QString LackingNamesText(const TNutrientDefinition& nutrient, const TNutrientTotal& total);
