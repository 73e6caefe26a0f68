#include "Extended80.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Built from the parts of the number with frexp and ldexp, so that neither the host's long double nor its
// byte order plays a part.

namespace {

constexpr int ExponentBias = 16383;
constexpr int ExponentMax = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietNaN = IntegerBit | (std::uint64_t{1} << 62);

} // namespace

TExtendedBytes EncodeExtended(double value) {
    std::uint64_t significand = 0;
    int exponent = 0;
    if (std::isnan(value)) {
        significand = QuietNaN;
        exponent = ExponentMax;
    } else if (std::isinf(value)) {
        significand = IntegerBit;
        exponent = ExponentMax;
    } else if (value != 0) {
        int binaryExponent = 0;
        // |value| = fraction * 2^binaryExponent with fraction in [0.5, 1): the fraction's 53 bits fill the
        // top of the 64-bit significand exactly, and subnormal doubles come out normalised.
        const double fraction = std::frexp(std::fabs(value), &binaryExponent);
        significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        exponent = binaryExponent - 1 + ExponentBias;
    }
    if (std::signbit(value)) {
        exponent |= 0x8000;
    }
    TExtendedBytes bytes{};
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
    }
    bytes[8] = static_cast<std::uint8_t>(exponent);
    bytes[9] = static_cast<std::uint8_t>(exponent >> 8);
    return bytes;
}

double DecodeExtended(const TExtendedBytes& bytes) {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) {
        significand = (significand << 8) | bytes[static_cast<std::size_t>(i)];
    }
    const int exponent = ((bytes[9] & 0x7F) << 8) | bytes[8];
    const bool negative = (bytes[9] & 0x80) != 0;
    double magnitude = 0;
    if (exponent == ExponentMax) {
        // The integer bit does not matter here: without fraction bits an infinity, else NaN.
        magnitude = (significand << 1) == 0 ? std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::quiet_NaN();
    } else {
        // significand / 2^63 * 2^(exponent - bias); denormals (exponent 0) scale as exponent 1. The
        // conversion to double rounds to 53 bits (a result in double's subnormal range is rounded twice).
        magnitude = std::ldexp(static_cast<double>(significand), std::max(exponent, 1) - ExponentBias - 63);
    }
    return negative ? -magnitude : magnitude;
}
