/*
 * Rounds amounts half to even, with products widened to 128 bits before they are divided.
 */
#include "Currency.h"

#include "Rounding.h"

Currency Currency::FromValue(long double value) {
    return Currency(RoundHalfEven(value * Scale));
}

Currency Currency::MulDiv(qint64 mul, qint64 div) const {
    return Currency(RoundDivide(static_cast<TInt128>(m_raw) * mul, div));
}

// Both factors carry the scale, so one scale is divided out: 15000 * 20000 / 10000 = 30000, which
// is 3.
Currency Currency::operator*(Currency other) const {
    return Currency(RoundDivide(static_cast<TInt128>(m_raw) * other.m_raw, Scale));
}

qint64 Currency::RoundToWhole() const {
    return RoundDivide(m_raw, Scale);
}
