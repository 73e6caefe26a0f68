/*
 * Brings stored recipes up to date after their products change. RecalculateRecipesOf collects the
 * keys of the affected recipes, then loads, recalculates and saves them one by one. It opens no
 * transaction, so recipes saved before a failure or a stop remain written unless the caller rolls
 * back.
 */
#include "RecipeRecalculation.h"

#include "base/Failure.h"
#include "data/dmData.h"
#include "model/TRecipe.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

bool RecalculateRecipesOf(TfrmData& data, const QSet<int>& products, const QSet<int>& skip,
                          const TRecalculationProgress& progress, QString* error, bool* stopped) {
    if (stopped != nullptr) {
        *stopped = false;
    }
    QSqlQuery query(data.Database());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT DISTINCT rp.RecipeProduct_Recipe_Seq FROM tblRecipeProduct rp "
                                      "INNER JOIN tblRecipe r ON r.Seq = rp.RecipeProduct_Recipe_Seq "
                                      "WHERE rp.RecipeProduct_Product_Seq = ?"))) {
        return Fail(error, query.lastError().text());
    }
    // A set, because a recipe using two of the products is found by two queries and must be
    // recalculated once.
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
    // A QSet has no fixed order; sorting makes each run go through the recipes alike.
    std::sort(recipes.begin(), recipes.end());
    const int total = static_cast<int>(recipes.size());
    for (int i = 0; i < total; ++i) {
        // The recipe object works on the program's data module, the one the caller writes through.
        TRecipe recipe;
        if (!recipe.Load(recipes.at(i))) {
            return Fail(error, QStringLiteral("recipe %1 cannot be read").arg(recipes.at(i)));
        }
        recipe.CalculateTotals();
        recipe.CalculateRatios();
        if (!recipe.Save(error, TImageSave::KeepStored)) {
            return false;
        }
        // Asked after the save, so the count covers stored recipes only. A stop sets no message:
        // *stopped is what tells it from a failure.
        if (progress && !progress(i + 1, total)) {
            if (stopped != nullptr) {
                *stopped = true;
            }
            return false;
        }
    }
    return true;
}
