#pragma once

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
