/*
 * Tests each divisor against zero before dividing by it; 50, 40 and 130 of protein, fat and
 * carbohydrate give 1 : 0.8 : 2.6.
 */
#include "Proportion.h"

#include "Rounding.h"

namespace {

double Ratio(long double part, long double whole) {
    return static_cast<double>(RoundToDecimals(part / whole, 2));
}

} // namespace

TProportion CalculateProportion(long double protein, long double fat, long double carbo) {
    if (protein != 0) {
        return {1, Ratio(fat, protein), Ratio(carbo, protein)};
    }
    if (fat != 0) {
        return {0, 1, Ratio(carbo, fat)};
    }
    return {0, 0, carbo != 0 ? 1.0 : 0.0};
}
