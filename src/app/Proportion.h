#pragma once

// Protein : fat : carbohydrate scaled so that the first non-zero of protein and fat is 1 (carbohydrate
// alone is 1 when both are 0), each ratio rounded to two decimals.
struct TProportion {
    double Protein = 0;
    double Fat = 0;
    double Carbo = 0;
};

TProportion CalculateProportion(long double protein, long double fat, long double carbo);
