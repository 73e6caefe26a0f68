#pragma once

#include <QString>

// The three display formats: rounded half to even, no trailing zeros, the user's decimal separator,
// no thousands separator.
QString FormatInteger(long double x);
QString FormatOneDecimal(long double x);
QString FormatTwoDecimals(long double x);
// x with at most `decimals` decimals, as the formats above.
QString FormatDecimals(long double x, int decimals);
