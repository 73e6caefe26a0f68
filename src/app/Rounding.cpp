/*
 * Rounds by taking the floor and stepping up when the rest exceeds a half, or equals it and the
 * floor is odd. The decimal helpers scale into RoundHalfEven() and back, while RoundDivide() works
 * in integers throughout.
 */
#include "Rounding.h"

#include <cmath>

qint64 RoundHalfEven(long double x) {
    const long double whole = std::floor(x);
    const long double rest = x - whole;
    auto result = static_cast<qint64>(whole);
    if (rest > 0.5L || (rest == 0.5L && (result % 2 != 0))) {
        ++result;
    }
    return result;
}

qint64 RoundDivide(TInt128 numerator, qint64 denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    TInt128 quotient = numerator / denominator;
    TInt128 remainder = numerator % denominator;
    // -7 / 2 truncates to -3 with remainder -1, which becomes -4 with remainder 1; the tie then
    // keeps the even -4.
    if (remainder < 0) { // make the remainder non-negative: quotient is then the floor
        remainder += denominator;
        quotient -= 1;
    }
    const TInt128 twice = remainder * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        quotient += 1;
    }
    return static_cast<qint64>(quotient);
}

long double RoundToDecimals(long double x, int n) {
    const long double scale = std::pow(10.0L, n);
    return static_cast<long double>(RoundHalfEven(x * scale)) / scale;
}

long double RoundForDisplay(long double x) {
    if (x < 1) {
        return RoundToDecimals(x, 2);
    }
    if (x < 10) {
        return RoundToDecimals(x, 1);
    }
    return static_cast<long double>(RoundHalfEven(x));
}
