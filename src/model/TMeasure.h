#pragma once

#include "TLookupList.h"
#include "base/Currency.h"

#include <optional>

class TfrmData;

// Measure types.
constexpr int MeasureCounted = 1;
constexpr int MeasureWeight = 2;
constexpr int MeasureVolume = 3;
// A household measure of one product ("1 medium = 110 g"), kept with the product rather than in the list of
// measures.
constexpr int MeasureHousehold = 4;

// The measure of grams, and the measure "to taste" whose word is the same for every quantity.
constexpr int MeasureGrams = 5;
constexpr int MeasureToTaste = 9;

// One unit of measure, with its name and hint in the loaded language.
class TMeasure {
public:
    int Seq = 0;
    QString Name;
    QString Hint;
    int MeasureType = 0; // 1 counted, 2 weight, 3 volume, 4 household
    int Units = 0;       // pieces, grams or millilitres in one of this measure
    // Household measures (Seq 0): the key of the product's measure, and Amount of it weighs Grams.
    int HouseholdSeq = 0;
    Currency Amount;
    Currency Grams;

    void SetValues(int seq, const QString& name, int units, int measureType, const QString& hint);
    // A household measure of a product.
    static TMeasure Household(int householdSeq, const QString& name, Currency amount, Currency grams);
    bool IsHousehold() const { return MeasureType == MeasureHousehold; }
    // Copies another measure; with none, clears this one.
    void Assign(const TMeasure* other);
    void Clear();
    // The name followed by the hint in parentheses.
    QString FullName() const;
    // The text a chooser of quantities shows: the name, and for a household measure how much of it weighs
    // what, "1 medium = 110 g" or "10 rings = 60 g".
    QString ChoiceText() const;
    // Whether two measures are the same measure (the same general one, or the same household one).
    bool SameAs(const TMeasure& other) const;

    // Grams of one unit of the measure with a product's weight of a piece and grams per millilitre,
    // unrounded; 0 for a measure that weighs nothing.
    long double UnitGrams(int eachGrams, Currency specificGravity) const;
    // Grams of a quantity, rounded to whole grams (halves to the even neighbour) and worked out exactly;
    // none for an empty measure.
    std::optional<qint64> WeightOf(Currency qty, int eachGrams, Currency specificGravity) const;
    // A household quantity in grams, to four decimals: what the quantity is stored as besides.
    Currency GramsOf(Currency qty) const;
};

// A quantity as the rows of ingredients and menu items store it: in a general measure, and a household
// quantity besides, with grams of the grams measure in the general columns, so that every reader of those
// columns finds its weight.
struct TStoredQuantity {
    int MeasureSeq = 0;
    Currency Qty;
    int LanguageSeq = 0;
    int HouseholdSeq = 0; // 0: a general measure
    Currency HouseholdQty;
};
// How a quantity in a measure (with the unit word of a general one) is stored.
TStoredQuantity StoreQuantity(const TMeasure& measure, Currency qty, int languageSeq);
// A measure to taste weighs nothing and takes no quantity: an amount in it is one amount to taste, and its
// quantity text is its word alone.
bool TakesQuantity(const TMeasure& measure);
// The quantity of an amount in a measure that takes none.
constexpr Currency NoQuantity = Currency::FromWhole(1);

// The measures of the open file in the order of their names in the loaded language.
class TMeasureList : public TLookupList<TMeasure> {
public:
    bool LoadFromDatabase(TfrmData& data);

    // The names of the measures of a type; type 1 lists every measure, type 0 none.
    void FillComboBoxOfType(int measureType, TComboBoxTarget& box) const;
    // Each measure's full name.
    void FillComboBoxFullNames(TComboBoxTarget& box) const;
    const TMeasure* FindByFullName(const QString& fullName) const;
};

// The measures of the run, loaded by the main window.
TMeasureList& MeasureList();
