/*
 * Expresses three nutrients as ratios to a base, protein or else fat, rounding in integers before
 * converting to double.
 */
#include "Proportion.h"

#include "Rounding.h"

namespace {

// part / whole rounded exactly to hundredths.
double Ratio(Currency part, Currency whole) {
    return static_cast<double>(RoundDivide(static_cast<TInt128>(part.Raw()) * 100, whole.Raw())) / 100;
}

} // namespace

TProportion CalculateProportion(Currency protein, Currency fat, Currency carbo) {
    // The zero tests also keep Ratio from dividing by zero. Amounts of 20, 10 and 45 give 1 : 0.5
    // : 2.25.
    if (!protein.IsZero()) {
        return {1, Ratio(fat, protein), Ratio(carbo, protein)};
    }
    if (!fat.IsZero()) {
        return {0, 1, Ratio(carbo, fat)};
    }
    return {0, 0, carbo.IsZero() ? 0.0 : 1.0};
}
