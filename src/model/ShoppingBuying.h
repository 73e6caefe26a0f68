#pragma once

#include "base/Currency.h"

#include <QString>

#include <optional>

// ---- How a product is bought: the unit, the packs, and the amount to buy for a need ----

// What the list needs to know of a product to buy it.
struct TBuyingFacts {
    int MeasureSeq = 0;  // its own measure
    int MeasureType = 0; // of its own measure
    int EachGrams = 0;
    Currency SpecificGravity;
    int BoughtBy = 0;  // MeasureCounted, MeasureWeight or MeasureVolume as set; 0: as its own measure says
    Currency PackSize; // in base units of the type it is bought by; 0: bought loose
    bool NotBought = false;
};

// The type a product is bought by: as set, else pieces for a product of a counted measure, millilitres for
// one of a volume measure (liquids), grams for any other (solids, also when menus measure them in cups).
int BoughtByType(const TBuyingFacts& product);

// An amount in base units of one measure type in base units of another, exact to four decimals (halves to
// even): pieces weigh the piece weight, millilitres the grams per millilitre. None when the product lacks
// the weight it would need.
std::optional<Currency> ConvertAmount(Currency amount, int fromType, int toType, const TBuyingFacts& product);

// What to buy for a need in base units of the type the product is bought by.
struct TBuying {
    Currency BuyQty;  // in the unit of UnitText
    QString UnitText; // "pieces", "g", "Kg", "packs of 500 g", or "a little" (then nothing to buy: 0)
    QString NeedText; // the exact need beside the amount when it differs ("29.75", "750 g"); empty if not
};

// The measure whose word names the pieces of a product: its own measure or the counted measure its amounts
// came in when that is one piece ("Slices"), else the measure of one piece of the lowest key ("Pieces"), so
// that six-packs are counted as pieces.
int PieceMeasure(int productMeasureSeq, int countedMeasureSeq);

// Pieces are rounded up to whole ones and named as pieces (a measure of one piece keeps its word: "14
// slices"), `pieceMeasureSeq` being that measure; packs are rounded up to whole packs ("2 packs of 500 g");
// grams and millilitres as BuyingAmount gives them, "a little" for an amount that rounds to nothing.
TBuying BuyingFor(int type, Currency need, Currency packSize, int pieceMeasureSeq);
