#pragma once

#include <QtGlobal>

// Rounding to the nearest value with halves going to the even neighbour (32.5 -> 32, 33.5 -> 34).
// Every place in the program that rounds uses these helpers.

// x rounded to a whole number.
qint64 RoundHalfEven(long double x);

// x * 10^n rounded to a whole number, divided by 10^n.
long double RoundToDecimals(long double x, int n);

// Two decimals below 1, one decimal below 10, a whole number from 10 on (used when quantities are scaled).
long double RoundForDisplay(long double x);
