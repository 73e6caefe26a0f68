#pragma once

#include <QtGlobal>

// Rounding to the nearest value with halves going to the even neighbour (32.5 -> 32, 33.5 -> 34).
// Every place in the program that rounds uses these helpers.

// A 128-bit integer for exact intermediate products of fixed-point amounts.
__extension__ using TInt128 = __int128;

// x rounded to a whole number.
qint64 RoundHalfEven(long double x);

// numerator / denominator rounded to a whole number, computed exactly (denominator must not be 0).
qint64 RoundDivide(TInt128 numerator, qint64 denominator);

// x * 10^n rounded to a whole number, divided by 10^n.
long double RoundToDecimals(long double x, int n);

// Two decimals below 1, one decimal below 10, a whole number from 10 on (used when quantities are scaled).
long double RoundForDisplay(long double x);
