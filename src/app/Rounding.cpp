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
