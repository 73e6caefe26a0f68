/*
 * Works out how much of each nutrient a recipe holds and words the result for display.
 * ReadNutrientIngredients pairs the recipe's ingredients with their products' stored values,
 * SumNutrients adds these up per nutrient, and the remaining functions filter or format the
 * totals. An ingredient without a value is recorded as lacking rather than counted as zero, and
 * this record travels with the total into the texts.
 */
#include "TRecipeNutrients.h"

#include "TNutrients.h"
#include "TRecipe.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"
#include "data/CurrencyField.h"
#include "data/dmData.h"

#include <QSet>
#include <QSqlQuery>

// Gives totals in the order of the definitions, but a nutrient no ingredient has a value for gets
// no entry, so match results by NutrientSeq, not by position. With 300 g measured and 100 g not,
// WeighedGrams is 400 and LackingGrams 100.
QList<TNutrientTotal> SumNutrients(const QList<TNutrientIngredient>& ingredients,
                                   const TNutrientDefinitions& definitions, qint64 cookedWeight,
                                   qint64 portions) {
    qint64 weighed = 0;
    for (const TNutrientIngredient& ingredient : ingredients) {
        weighed += ingredient.Grams;
    }
    QList<TNutrientTotal> totals;
    for (const TNutrientDefinition& nutrient : definitions.Items()) {
        TNutrientTotal total;
        total.NutrientSeq = nutrient.Seq;
        total.WeighedGrams = weighed;
        bool measured = false;
        for (const TNutrientIngredient& ingredient : ingredients) {
            const auto value = ingredient.Per100g.constFind(nutrient.Seq);
            if (value != ingredient.Per100g.cend()) {
                total.Total += AmountInGrams(*value, ingredient.Grams);
                // A stored zero counts as measured; only a missing entry is lacking.
                measured = true;
            } else if (ingredient.Grams > 0) {
                // What weighs nothing adds nothing, measured or not.
                total.Lacking.append(ingredient.Name);
                total.LackingGrams += ingredient.Grams;
            }
        }
        if (!measured) {
            continue;
        }
        total.Per100g = Per100gOf(total.Total, cookedWeight);
        total.PerPortion = PerPortionOf(total.Total, portions);
        totals.append(total);
    }
    return totals;
}

// Takes the weights as they stand, so the recipe must be calculated first. On false the list
// already holds names and weights, without values.
bool ReadNutrientIngredients(TfrmData& data, const TRecipe& recipe, QList<TNutrientIngredient>* ingredients) {
    ingredients->clear();
    // A product used twice is queried once.
    QSet<int> products;
    for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
        const TRecipeProduct& ingredient = recipe.Ingredients.At(i);
        ingredients->append({ingredient.Name, ingredient.Weight, {}});
        products.insert(ingredient.ProductSeq);
    }
    // An empty IN () would not be valid SQL.
    if (products.isEmpty()) {
        return true;
    }
    QStringList keys;
    for (const int seq : std::as_const(products)) {
        keys.append(QString::number(seq));
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT ProductNutrient_Product_Seq, ProductNutrient_Nutrient_Seq, "
                                       "ProductNutrient_Per100g FROM tblProductNutrient WHERE "
                                       "ProductNutrient_Product_Seq IN (%1)")
                            .arg(keys.join(QLatin1Char(','))))) {
        return false;
    }
    QHash<int, TNutrientValues> byProduct;
    while (query.next()) {
        byProduct[query.value(0).toInt()].insert(query.value(1).toInt(), CurrencyField(query.value(2)));
    }
    // Relies on both lists having the same order; a product without rows gets an empty set and so
    // lacks every nutrient.
    for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
        (*ingredients)[i].Per100g = byProduct.value(recipe.Ingredients.At(i).ProductSeq);
    }
    return true;
}

// Drops incomplete totals, so a partial sum is never passed on as a full value.
TNutrientValues CompleteNutrientsPer100g(const QList<TNutrientTotal>& totals) {
    TNutrientValues values;
    for (const TNutrientTotal& total : totals) {
        if (!total.IsLowerBound()) {
            values.insert(total.NutrientSeq, total.Per100g);
        }
    }
    return values;
}

QString NutrientValueText(const TNutrientDefinition& nutrient, Currency value, bool lowerBound) {
    const QString text = FormatDecimals(value.Value(), nutrient.Decimals) + QLatin1Char(' ') + nutrient.Unit;
    return lowerBound ? QStringLiteral("≥ ") + text : text;
}

QString LackingText(const TNutrientTotal& total, int ingredients) {
    if (!total.IsLowerBound()) {
        return {};
    }
    // Lacking has one entry per ingredient row, so the count passed in must be of rows too. A
    // share of 0.25 shows as 25%.
    return Caption("%1 of %2 (%3% of the weight)", "%1 z %2 (%3% wagi)")
        .arg(total.Lacking.size())
        .arg(ingredients)
        .arg(FormatInteger(static_cast<long double>(total.LackingShare()) * 100));
}

QString LackingNamesText(const TNutrientDefinition& nutrient, const TNutrientTotal& total) {
    if (!total.IsLowerBound()) {
        return {};
    }
    // The two-argument arg() replaces in one pass, so a "%2" inside a name stays as it is.
    return Caption("Without a value of %1: %2", "Bez wartości (%1): %2")
        .arg(nutrient.Name(), total.Lacking.join(QStringLiteral(", ")));
}
