#include "Extended80.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

Extended80 Pack(bool negative, int exponent, std::uint64_t significand)
{
    Extended80 b{};
    for (int i = 0; i < 8; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
    b[8] = static_cast<std::uint8_t>(exponent & 0xFF);
    b[9] = static_cast<std::uint8_t>(((exponent >> 8) & 0x7F) | (negative ? 0x80 : 0));
    return b;
}

} // namespace

Extended80 EncodeExtended80(double value)
{
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return Pack(negative, kMaxExponent, kIntegerBit | (kIntegerBit >> 1)); // quiet NaN
    if (std::isinf(value))
        return Pack(negative, kMaxExponent, kIntegerBit);
    if (value == 0.0)
        return Pack(negative, 0, 0);
    // |value| = m * 2^e with m in [0.5, 1); the significand holds m * 2^64,
    // which needs at most 53 bits and so is exact. Double denormals come out
    // normalised: the extended exponent range covers them.
    int e = 0;
    const double m = std::frexp(std::fabs(value), &e);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
    return Pack(negative, e - 1 + kBias, significand);
}

double DecodeExtended80(const std::uint8_t* bytes)
{
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[i];
    const int exponent = ((bytes[9] & 0x7F) << 8) | bytes[8];
    const bool negative = (bytes[9] & 0x80) != 0;

    double magnitude;
    if (exponent == kMaxExponent) {
        if ((significand << 1) != 0) // anything but the bare integer bit is a NaN
            return std::numeric_limits<double>::quiet_NaN();
        magnitude = std::numeric_limits<double>::infinity();
    } else if (exponent == 0) {
        // Denormals (and pseudo-denormals) lie far below the double range.
        magnitude = std::ldexp(static_cast<double>(significand), 1 - kBias - 63);
    } else if ((significand & kIntegerBit) == 0) {
        return std::numeric_limits<double>::quiet_NaN(); // an "unnormal"
    } else {
        magnitude = std::ldexp(static_cast<double>(significand), exponent - kBias - 63);
    }
    return negative ? -magnitude : magnitude;
}
