#pragma once

#include "IngredientMatch.h"
#include "TMeasure.h"
#include "base/Currency.h"

#include <QStringList>
#include <optional>

// The counted measures of the template that a line may name: slices and packets.
constexpr int MeasureSlices = 6;
constexpr int MeasurePackets = 10;

// How much an ingredient line gives, in the terms of its unit.
enum class TAmountKind { None, Count, Mass, Volume, ToTaste };
struct TLineAmount {
    TLineAmount() = default;
    TLineAmount(TAmountKind kind, double value, int countedMeasure)
        : Kind(kind), Value(value), CountedMeasure(countedMeasure) {}

    TAmountKind Kind = TAmountKind::None;
    double Value = 0;       // pieces, grams or millilitres
    int CountedMeasure = 0; // for a count: the measure it names (slices, packets), 0 for pieces
    // What may name a household measure of the product: the line's quantity in its own unit, every form of
    // that unit ("cup cups szklanka ..."; none for grams, millilitres and the like) and the other words of
    // the line, lower case ("chopped", "medium").
    double UnitCount = 0;
    QStringList UnitWords;
    QStringList LineWords;
};

// An amount put in one of the product's measures.
struct TProductAmount {
    std::optional<TMeasure> Measure;
    Currency Qty;
    int Grams = 0;
    bool Weighed = false; // false: the amount could not be turned into grams (no piece weight, to taste)
};

// Puts the amount of a line in a measure the product may be given in: a counted product in any measure, a
// weighed one in grams, a measured one in millilitres or spoons and cups; grams, millilitres and pieces turn
// into each other through the product's piece weight and grams per millilitre. An amount to taste, or none,
// is one "to taste". A household measure of the product that the line names comes first: "1 cup chopped
// onion" is 1 "cup, chopped" of 160 g, "2 medium onions" 2 "medium" of 110 g (see HouseholdMeasureOf).
TProductAmount ConvertAmount(const TMatchProduct& product, const TLineAmount& amount,
                             const TMeasureList& measures);

// The household measure of the product that a line names, if any: one whose first word is a form of the
// line's unit ("cup, chopped" for cups, "tbsp" for tablespoons, "slice" for slices) or, for a count of
// pieces, a size the line gives ("medium", "large", "small"); of several, the one with most of its other
// words in the line ("chopped"), then the first.
std::optional<TMeasure> HouseholdMeasureOf(const TMatchProduct& product, const TLineAmount& amount);
