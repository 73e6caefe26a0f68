/*
 * Converts between food values per 100 g and the amounts in a given weight, and derives energy and
 * proportions from the nutrients.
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

// With 10 g of protein, 5 g of fat and 20 g of carbohydrate this gives 40 + 45 + 80 = 165 kcal.
void TNutrients::CalculateKcal() {
    KcalPer100g =
        static_cast<double>(4 * ProteinPer100g.Value() + 9 * FatPer100g.Value() + 4 * CarboPer100g.Value());
}

// At 250 kcal per 100 g, 150 g hold 375 kcal. Energy is rounded once, at the end.
TNutrientAmount TNutrients::AmountIn(int grams) const {
    return {Currency::FromValue(static_cast<long double>(KcalPer100g) / 100 * grams),
            ProteinPer100g.MulDiv(grams, 100), FatPer100g.MulDiv(grams, 100),
            CarboPer100g.MulDiv(grams, 100)};
}

// The reverse of AmountIn: 375 kcal in 150 g give 250 kcal. The proportions stay as they were
// until CalculateRatios is called.
void TNutrients::SetPer100g(const TNutrientAmount& amount, int grams) {
    if (grams > 0) {
        KcalPer100g = static_cast<double>(amount.Kcal.Value() * 100 / grams);
        ProteinPer100g = amount.Protein.MulDiv(100, grams);
        FatPer100g = amount.Fat.MulDiv(100, grams);
        CarboPer100g = amount.Carbo.MulDiv(100, grams);
    } else {
        KcalPer100g = 0;
        ProteinPer100g = FatPer100g = CarboPer100g = Currency();
    }
}
