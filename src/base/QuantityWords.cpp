/*
 * Picks the language text whose unit word agrees with a quantity. FormOf sorts the quantity into a
 * grammatical form, and QuantityTextNumber turns that form into a text number, through a table for
 * products and through fixed numbers for recipes.
 */
#include "QuantityWords.h"

#include "ItemKinds.h"

namespace {

enum class QuantityForm { One, Fraction, Teens, Few, Many };

QuantityForm FormOf(Currency quantity, bool withTeens) {
    if (quantity == Currency::FromWhole(1)) {
        return QuantityForm::One;
    }
    if (!quantity.IsWhole()) {
        return QuantityForm::Fraction;
    }
    // Fractions have already returned, so taking the whole part loses nothing here.
    const qint64 whole = quantity.WholePart();
    // Must precede the last-digit test, which would class 12 as Few: for measure 1, 12 takes text
    // 227 but 22 takes 226.
    if (withTeens && (whole == 12 || whole == 13 || whole == 14)) {
        return QuantityForm::Teens;
    }
    // The sign is dropped first because % keeps it: -3 % 10 is -3, which would miss the range
    // below.
    const qint64 lastDigit = (whole < 0 ? -whole : whole) % 10;
    if (lastDigit >= 2 && lastDigit <= 4) {
        return QuantityForm::Few;
    }
    return QuantityForm::Many;
}

// Holds text numbers, not words. The table's rows stand in measure order, so a new measure needs
// its row at the end and a wider range test in QuantityTextNumber.
struct ProductWords {
    int one, fraction, teens, few, many;
};

// Unit words of the measures 1 to 10.
constexpr ProductWords MeasureWords[10] = {
    {225, 226, 227, 226, 227}, {228, 231, 230, 229, 230}, {232, 235, 234, 233, 234},
    {236, 239, 238, 237, 238}, {240, 243, 242, 241, 242}, {244, 245, 246, 245, 246},
    {247, 248, 249, 248, 249}, {250, 251, 252, 251, 252}, {268, 268, 268, 268, 268},
    {341, 342, 343, 342, 343},
};

} // namespace

int QuantityTextNumber(int itemKind, int measureSeq, int portionsOrGrams, Currency quantity) {
    if (itemKind == ItemKindProduct) {
        if (measureSeq < 1 || measureSeq > 10) {
            return 0;
        }
        // Measures count from 1 and rows from 0: 2.5 of measure 2 reads row 1 and gives text 231.
        const ProductWords& words = MeasureWords[measureSeq - 1];
        switch (FormOf(quantity, true)) {
        case QuantityForm::One:
            return words.one;
        case QuantityForm::Fraction:
            return words.fraction;
        case QuantityForm::Teens:
            return words.teens;
        case QuantityForm::Few:
            return words.few;
        case QuantityForm::Many:
            return words.many;
        }
        return 0;
    }
    if (itemKind == ItemKindRecipe &&
        (portionsOrGrams == RecipeInPortions || portionsOrGrams == RecipeInGrams)) {
        const bool portions = portionsOrGrams == RecipeInPortions;
        switch (FormOf(quantity, false)) {
        case QuantityForm::One:
            return portions ? 253 : 240;
        case QuantityForm::Fraction:
            return portions ? 255 : 243;
        case QuantityForm::Few:
            return portions ? 254 : 241;
        // FormOf does not return Teens when withTeens is false; the label keeps the switch
        // complete.
        case QuantityForm::Teens:
        case QuantityForm::Many:
            return portions ? 255 : 242;
        }
    }
    return 0;
}
