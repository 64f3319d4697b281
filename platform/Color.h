#pragma once

#include <cstdint>

namespace pf {

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Color& a, const Color& c) { return a.r == c.r && a.g == c.g && a.b == c.b; }
    friend bool operator!=(const Color& a, const Color& c) { return !(a == c); }
};

inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Yellow{255, 255, 0};
inline constexpr Color Grey{128, 128, 128};

} // namespace pf
