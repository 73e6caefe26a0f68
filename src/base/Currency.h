#pragma once

#include <QtGlobal>

#include <compare>

// A fixed-point amount with four decimals: a signed 64-bit count of ten-thousandths.
// Protein, fat, carbohydrate, quantities, specific gravity, BMI and recommended weight use it,
// in memory and in the data file. Every conversion from a floating value rounds half to even.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency FromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency FromWhole(qint64 whole) { return Currency(whole * Scale); }
    // The value rounded to the nearest ten-thousandth, halves to even.
    static Currency FromValue(long double value);

    constexpr qint64 Raw() const { return m_raw; }
    constexpr long double Value() const { return static_cast<long double>(m_raw) / Scale; }
    constexpr double ToDouble() const { return static_cast<double>(m_raw) / Scale; }
    // The whole part, truncated toward zero.
    constexpr qint64 WholePart() const { return m_raw / Scale; }
    constexpr bool IsWhole() const { return m_raw % Scale == 0; }
    constexpr bool IsZero() const { return m_raw == 0; }

    // The amount times mul / div, rounded exactly to the nearest ten-thousandth (div must not be 0).
    Currency MulDiv(qint64 mul, qint64 div) const;
    // The product of two amounts, rounded exactly to the nearest ten-thousandth.
    Currency operator*(Currency other) const;
    // The amount rounded to a whole number.
    qint64 RoundToWhole() const;

    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency operator+(Currency other) const { return Currency(m_raw + other.m_raw); }
    constexpr Currency operator-(Currency other) const { return Currency(m_raw - other.m_raw); }
    constexpr Currency& operator+=(Currency other) {
        m_raw += other.m_raw;
        return *this;
    }
    constexpr Currency& operator-=(Currency other) {
        m_raw -= other.m_raw;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(qint64 raw) : m_raw(raw) {}

    qint64 m_raw = 0;
};
