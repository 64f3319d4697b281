#pragma once

#include "Geometry.h"

#include <cmath>

namespace pf {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline Coord RoundHalfEven(double v)
{
    const double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<Coord>(r);
}

// Integer division truncating toward zero (C++ '/' already does this; named
// so that the formulas read like the layout rules they implement).
inline constexpr Coord Div(Coord a, Coord b) { return a / b; }

} // namespace pf
