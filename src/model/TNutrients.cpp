/*
 * Does the arithmetic between values per 100 g, amounts in grams and portions. AmountIn and
 * SetPer100g are opposite directions of the same step, and both use the helpers for the nutrients,
 * so that these are rounded alike. Energy per 100 g is a double and is handled separately.
 */
#include "TNutrients.h"

#include "base/Proportion.h"

TNutrientAmount& TNutrientAmount::operator+=(const TNutrientAmount& other) {
    Kcal += other.Kcal;
    Protein += other.Protein;
    Fat += other.Fat;
    Carbo += other.Carbo;
    return *this;
}

void TNutrients::CalculateRatios() {
    const TProportion proportion = CalculateProportion(ProteinPer100g, FatPer100g, CarboPer100g);
    ProteinRatio = proportion.Protein;
    FatRatio = proportion.Fat;
    CarboRatio = proportion.Carbo;
}

void TNutrients::CalculateKcal() {
    // 10 g of protein, 5 g of fat and 20 g of carbohydrate give 40 + 45 + 80 = 165 kcal.
    KcalPer100g =
        static_cast<double>(4 * ProteinPer100g.Value() + 9 * FatPer100g.Value() + 4 * CarboPer100g.Value());
}

Currency AmountInGrams(Currency per100g, qint64 grams) {
    return per100g.MulDiv(grams, 100);
}

Currency Per100gOf(Currency amount, qint64 grams) {
    // The test keeps zero from becoming the divisor; a negative weight gives 0 as well.
    return grams > 0 ? amount.MulDiv(100, grams) : Currency();
}

Currency PerPortionOf(Currency total, qint64 portions) {
    return portions > 0 ? total.MulDiv(1, portions) : Currency();
}

TNutrientAmount TNutrients::AmountIn(int grams) const {
    // Energy is scaled in floating point and rounded only once, on becoming a Currency.
    return {Currency::FromValue(static_cast<long double>(KcalPer100g) / 100 * grams),
            AmountInGrams(ProteinPer100g, grams), AmountInGrams(FatPer100g, grams),
            AmountInGrams(CarboPer100g, grams)};
}

void TNutrients::SetPer100g(const TNutrientAmount& amount, int grams) {
    if (grams > 0) {
        // 120 kcal in 50 g become 240 per 100 g.
        KcalPer100g = static_cast<double>(amount.Kcal.Value() * 100 / grams);
        ProteinPer100g = Per100gOf(amount.Protein, grams);
        FatPer100g = Per100gOf(amount.Fat, grams);
        CarboPer100g = Per100gOf(amount.Carbo, grams);
    } else {
        KcalPer100g = 0;
        ProteinPer100g = FatPer100g = CarboPer100g = Currency();
    }
}
