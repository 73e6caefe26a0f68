#pragma once

#include "IngredientMatch.h"
#include "TMeasure.h"
#include "base/Currency.h"

// The counted measures of the template that a line may name: slices and packets.
constexpr int MeasureSlices = 6;
constexpr int MeasurePackets = 10;

// How much an ingredient line gives, in the terms of its unit.
enum class TAmountKind { None, Count, Mass, Volume, ToTaste };
struct TLineAmount {
    TAmountKind Kind = TAmountKind::None;
    double Value = 0;       // pieces, grams or millilitres
    int CountedMeasure = 0; // for a count: the measure it names (slices, packets), 0 for pieces
};

// An amount put in one of the product's measures.
struct TProductAmount {
    const TMeasure* Measure = nullptr;
    Currency Qty;
    int Grams = 0;
    bool Weighed = false; // false: the amount could not be turned into grams (no piece weight, to taste)
};

// Puts the amount of a line in a measure the product may be given in: a counted product in any measure, a
// weighed one in grams, a measured one in millilitres or spoons and cups; grams, millilitres and pieces turn
// into each other through the product's piece weight and grams per millilitre. An amount to taste, or none,
// is one "to taste". The product's household measures ("1 cup = 160 g") would come first here once the
// catalogue keeps them.
TProductAmount ConvertAmount(const TMatchProduct& product, const TLineAmount& amount,
                             const TMeasureList& measures);
