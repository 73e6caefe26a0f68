/*
 * Scales a value to Currency's integer units, rounding halves to even.
 */
#include "Currency.h"

#include "Rounding.h"

Currency Currency::FromValue(long double value) {
    return Currency(RoundHalfEven(value * Scale));
}
