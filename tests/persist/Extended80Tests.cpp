#include "persist/Extended80.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

Extended80 X(std::initializer_list<int> b)
{
    Extended80 out{};
    std::size_t i = 0;
    for (int v : b)
        out[i++] = static_cast<std::uint8_t>(v);
    return out;
}

TEST(Extended80, EncodesAndDecodesExactly)
{
    struct Case {
        double value;
        Extended80 bytes;
    };
    const Case cases[] = {
        {1.0, X({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {0.5, X({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F})},
        {4.0, X({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x40})},
        {0.05, X({0, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFA, 0x3F})},
        {0.75, X({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFE, 0x3F})},
        {-1.0, X({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF})},
        {0.0, X({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        // The smallest double denormal is an ordinary extended value.
        {std::ldexp(1.0, -1074), X({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(EncodeExtended80(c.value), c.bytes);
        EXPECT_EQ(DecodeExtended80(c.bytes.data()), c.value);
    }
    const Extended80 negativeZero = EncodeExtended80(-0.0);
    EXPECT_EQ(negativeZero[9], 0x80);
    EXPECT_TRUE(std::signbit(DecodeExtended80(negativeZero.data())));
}

TEST(Extended80, DecodesWhatDoublesCannotHold)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Extended80 bytes;
        double value; // NaN: expect NaN
    };
    const Case cases[] = {
        // 0.05 rounded to 64 significand bits, as an x87 stores it.
        {"full-precision 0.05", X({0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFA, 0x3F}), 0.05},
        {"extended denormal", X({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0.0},
        {"pseudo-denormal", X({0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0x80}), -0.0},
        {"too small for a double", X({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}), 0.0},
        {"too large for a double", X({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}), inf},
        {"infinity", X({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}), inf},
        {"negative infinity", X({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}), -inf},
        {"quiet NaN", X({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}), NAN},
        {"unnormal", X({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}), NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double v = DecodeExtended80(c.bytes.data());
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(v)) << v;
        } else {
            EXPECT_EQ(v, c.value);
            EXPECT_EQ(std::signbit(v), std::signbit(c.value));
        }
    }
    EXPECT_EQ(EncodeExtended80(inf), cases[5].bytes);
    EXPECT_TRUE(std::isnan(DecodeExtended80(EncodeExtended80(NAN).data())));
}

} // namespace
