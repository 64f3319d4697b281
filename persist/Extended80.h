#pragma once

#include <array>
#include <cstdint>

// The 10-byte x87 extended real of the document file's scale, little-endian:
// a 64-bit significand with an explicit integer bit, then 15 exponent bits
// (bias 16383) and the sign bit. 1.0 is 00 00 00 00 00 00 00 80 FF 3F.
// Encoded and decoded by hand, so the form does not depend on the compiler's
// long double.
using Extended80 = std::array<std::uint8_t, 10>;

// Exact for every double; infinities and NaN get their extended forms.
Extended80 EncodeExtended80(double value);
// The nearest double. Values below the smallest double (extended denormals
// among them) become a zero of the same sign, values above the largest become
// an infinity; infinities stay infinities; NaN and the encodings that the x87
// treats as invalid (a clear integer bit with a non-zero exponent) give NaN.
double DecodeExtended80(const std::uint8_t* bytes);
