/*
 * Brings stored recipes up to date after their ingredients' products have changed. One entry point
 * takes the recipes that use given products and works inside the caller's transaction, reporting
 * progress; the other goes through the whole recipe table in a transaction of its own and reports
 * the differences. Both load a recipe, calculate its totals, then its ratios, and save it. The
 * first saves each recipe it reaches, while the second first checks that the ingredients are
 * complete and the values differ.
 */
#include "RecipeRecalculation.h"

#include "TRecipe.h"
#include "base/Failure.h"
#include "data/TDataEngine.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

bool RecalculateRecipesOf(TfrmData& data, const QSet<int>& products, const QSet<int>& skip,
                          const TRecalculationProgress& progress, QString* error, bool* stopped) {
    if (stopped != nullptr) {
        *stopped = false;
    }
    QSqlQuery query(data.Database());
    query.setForwardOnly(data.Engine().ReadsRowByRow());
    // The join with tblRecipe leaves out ingredient rows whose recipe no longer exists; loading
    // such a recipe would end the whole run with an error.
    if (!query.prepare(QStringLiteral("SELECT DISTINCT rp.RecipeProduct_Recipe_Seq FROM tblRecipeProduct rp "
                                      "INNER JOIN tblRecipe r ON r.Seq = rp.RecipeProduct_Recipe_Seq "
                                      "WHERE rp.RecipeProduct_Product_Seq = ?"))) {
        return Fail(error, query.lastError().text());
    }
    // DISTINCT works for one product at a time. A recipe using two of the products comes back from
    // two queries, and the set keeps it from being recalculated twice.
    QSet<int> affected;
    for (const int product : products) {
        query.bindValue(0, product);
        if (!query.exec()) {
            return Fail(error, query.lastError().text());
        }
        while (query.next()) {
            affected.insert(query.value(0).toInt());
        }
    }
    affected.subtract(skip);
    QList<int> recipes = affected.values();
    // A QSet has no dependable order; sorting makes the runs repeatable.
    std::sort(recipes.begin(), recipes.end());
    const int total = static_cast<int>(recipes.size());
    for (int i = 0; i < total; ++i) {
        TRecipe recipe;
        if (!recipe.Load(data, recipes.at(i))) {
            return Fail(error, QStringLiteral("recipe %1 cannot be read").arg(recipes.at(i)));
        }
        recipe.CalculateTotals();
        recipe.CalculateRatios();
        if (!recipe.Save(data, error, TImageSave::KeepStored)) {
            return false;
        }
        // Asked after the save, so a stop leaves recipes 1 to i + 1 already written in the
        // caller's transaction, which the caller must roll back or keep. No error text is set
        // here; `stopped` is what tells a stop from a failure.
        if (progress && !progress(i + 1, total)) {
            if (stopped != nullptr) {
                *stopped = true;
            }
            return false;
        }
    }
    return true;
}

namespace {

// The values as a recipe stores them: the energy too to four decimals.
bool SameValues(const TNutrients& one, const TNutrients& other) {
    // The energy is a double, so it is compared after conversion: 250 and 250.00001 kcal count as
    // the same and cause no write.
    return Currency::FromValue(one.KcalPer100g) == Currency::FromValue(other.KcalPer100g) &&
           one.ProteinPer100g == other.ProteinPer100g && one.FatPer100g == other.FatPer100g &&
           one.CarboPer100g == other.CarboPer100g;
}

} // namespace

bool RecalculateEveryRecipe(TfrmData& data, TRecalculation* result, QString* error) {
    *result = TRecalculation{};
    TTransaction transaction(data);
    if (!transaction.IsActive()) {
        return Fail(error, data.LastError());
    }
    // Each recipe with the number of its stored ingredient rows, which loading it must find again.
    QSqlQuery query(data.Database());
    query.setForwardOnly(data.Engine().ReadsRowByRow());
    if (!query.exec(
            QStringLiteral("SELECT r.Seq, (SELECT COUNT(*) FROM tblRecipeProduct rp "
                           "WHERE rp.RecipeProduct_Recipe_Seq = r.Seq) FROM tblRecipe r ORDER BY r.Seq"))) {
        return Fail(error, query.lastError().text());
    }
    // The keys and counts are read out in full before the loop starts saving to the tables the
    // query reads.
    QList<std::pair<int, int>> recipes;
    while (query.next()) {
        recipes.append({query.value(0).toInt(), query.value(1).toInt()});
    }
    for (const auto& [seq, rows] : recipes) {
        TRecipe recipe;
        if (!recipe.Load(data, seq)) {
            return Fail(error, QStringLiteral("recipe %1 cannot be read").arg(seq));
        }
        // Before must be copied here, since the calculation below overwrites the recipe's own
        // values per 100 g.
        TRecipeChange change{seq, recipe.Name, recipe, {}};
        recipe.CalculateTotals();
        recipe.CalculateRatios();
        change.After = recipe;
        // With 5 rows stored and 4 loaded, saving would lose the fifth. This test comes before the
        // comparison, so an incomplete recipe is reported even when its values come out equal.
        if (recipe.Ingredients.Count() != rows) {
            result->Skipped.append(change);
            continue;
        }
        if (SameValues(change.Before, change.After)) {
            continue;
        }
        if (!recipe.Save(data, error, TImageSave::KeepStored)) {
            return false;
        }
        result->Changed.append(change);
    }
    // The result is already filled at this point, so it describes the data file only when true is
    // returned.
    if (!transaction.Commit()) {
        return Fail(error, data.LastError());
    }
    return true;
}
