#pragma once

#include <array>
#include <cstdint>

// The 10 bytes of an 80-bit IEEE 754 extended-precision number in the x87 layout, little-endian: a 64-bit
// significand with an explicit integer bit, then 15 bits of exponent biased by 16383 and the sign bit.
using TExtendedBytes = std::array<std::uint8_t, 10>;

// The extended form of a double; every double (infinities and NaN included) has an exact one.
TExtendedBytes EncodeExtended(double value);
// The double nearest to an extended value: beyond the range of double it becomes an infinity, below it
// zero. Infinities and NaN stay what they are.
double DecodeExtended(const TExtendedBytes& bytes);
