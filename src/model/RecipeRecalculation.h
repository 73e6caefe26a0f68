#pragma once

#include "TNutrients.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class TfrmData;

// Told after each recipe recalculated: how many of how many are done. False asks to stop.
using TRecalculationProgress = std::function<bool(int done, int total)>;

// Recalculates and saves, once each and in the order of their keys, the recipes that use any of `products`,
// except those in `skip`; inside the caller's transaction. False with the reason when a recipe cannot be read
// or saved, or when the progress asked to stop (`stopped` then tells so).
[[nodiscard]] bool RecalculateRecipesOf(TfrmData& data, const QSet<int>& products, const QSet<int>& skip,
                                        const TRecalculationProgress& progress, QString* error,
                                        bool* stopped = nullptr);

// A recipe that a recalculation of every recipe changed, or left alone.
struct TRecipeChange {
    int Seq = 0;
    QString Name;
    TNutrients Before; // per 100 g as stored
    TNutrients After;  // per 100 g from its ingredients' products as they are now
};

// What a recalculation of every recipe found.
struct TRecalculation {
    QList<TRecipeChange> Changed;
    // Recipes with ingredient rows whose product or measure is gone: recalculating would drop those rows,
    // so they are left as stored.
    QList<TRecipeChange> Skipped;
};

// Recalculates every recipe from its ingredients' products as they are now, in one transaction, and stores
// the recipes whose energy or nutrients per 100 g changed; the others are not written. False with the
// reason, and nothing stored, when a recipe cannot be read or saved.
[[nodiscard]] bool RecalculateEveryRecipe(TfrmData& data, TRecalculation* result, QString* error);
