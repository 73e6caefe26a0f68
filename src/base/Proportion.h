#pragma once

#include "Currency.h"

// Protein : fat : carbohydrate scaled so that the first non-zero of protein and fat is 1 (carbohydrate
// alone is 1 when both are 0), each ratio rounded to two decimals.
struct TProportion {
    double Protein = 0;
    double Fat = 0;
    double Carbo = 0;
};

// The proportion of three four-decimal amounts. Each ratio is rounded from the exact quotient (halves to
// even), so every list, editor and printout that shows a proportion shows the same figures.
TProportion CalculateProportion(Currency protein, Currency fat, Currency carbo);
