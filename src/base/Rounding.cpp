#include "Rounding.h"

#include <cmath>
#include <limits>

qint64 RoundHalfEven(long double x) {
    // Beyond the range (or not a number) the nearest end of the range, never undefined behaviour: a value
    // typed or read that large is then refused by the limits of its field.
    constexpr long double top = static_cast<long double>(std::numeric_limits<qint64>::max());
    constexpr long double bottom = static_cast<long double>(std::numeric_limits<qint64>::min());
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= top) {
        return std::numeric_limits<qint64>::max();
    }
    if (x <= bottom) {
        return std::numeric_limits<qint64>::min();
    }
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
