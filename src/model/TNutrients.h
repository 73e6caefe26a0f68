#pragma once

#include "base/Currency.h"

// The steps by which every nutrient of a dish is computed, each to four decimals, halves to even: what
// `grams` of a food hold of a value per 100 g, the value per 100 g of what `grams` hold (0 for a food that
// weighs nothing), and a portion's share of a total (0 for no portions).
Currency AmountInGrams(Currency per100g, qint64 grams);
Currency Per100gOf(Currency amount, qint64 grams);
Currency PerPortionOf(Currency total, qint64 portions);

// The energy (kcal) and the grams of protein, fat and carbohydrate of an amount of food.
struct TNutrientAmount {
    Currency Kcal;
    Currency Protein;
    Currency Fat;
    Currency Carbo;

    TNutrientAmount& operator+=(const TNutrientAmount& other);
};

// The energy and nutrients of a food per 100 g, and the proportion of protein, fat and carbohydrate
// (see Proportion.h). Products, recipes, ingredients, menu items and whole menus carry them.
class TNutrients {
public:
    double KcalPer100g = 0;
    Currency ProteinPer100g;
    Currency FatPer100g;
    Currency CarboPer100g;
    double ProteinRatio = 0; // computed by CalculateRatios
    double FatRatio = 0;
    double CarboRatio = 0;

    // The proportion of the per-100 g values.
    void CalculateRatios();
    // Energy from protein, fat and carbohydrate: 4, 9 and 4 kcal a gram.
    void CalculateKcal();
    // What `grams` of the food hold, each to four decimals.
    TNutrientAmount AmountIn(int grams) const;
    // The values per 100 g of a food whose `grams` hold `amount` (the energy unrounded, the nutrients to
    // four decimals); all 0 for a food that weighs nothing.
    void SetPer100g(const TNutrientAmount& amount, int grams);
};
