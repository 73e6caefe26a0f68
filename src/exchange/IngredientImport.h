#pragma once

#include "IngredientLine.h"
#include "model/IngredientMatch.h"
#include "model/ProductAmount.h"

// One ingredient line of an imported recipe: what it says, the product it was matched to and its amount
// in that product's measures.
struct TLineMatch {
    TIngredientLine Line;
    TFoodMatch Match;
    TProductAmount Amount;
};

// How much the line's quantity is in its unit's terms: pieces, grams or millilitres; a pinch, a handful or
// no quantity is to taste.
TLineAmount AmountOf(const TIngredientLine& line);

// Reads the line, matches its food to a product and puts its amount in the product's measures.
TLineMatch MatchIngredientLine(const QString& line, const TProductMatcher& matcher,
                               const TMeasureList& measures);
// The same line matched to a product the user chose (a correction): full confidence.
void ChooseProduct(TLineMatch* line, const TMatchProduct& product, const TMeasureList& measures);
