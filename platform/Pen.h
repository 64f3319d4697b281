#pragma once

#include "Color.h"
#include "Geometry.h"

namespace pf {

enum class PenStyle : std::uint8_t { Solid, Dotted };

// A pen; width in logical units, 0 = the thinnest line the device can draw.
struct Pen {
    PenStyle style = PenStyle::Solid;
    Coord width = 0;
    Color color = Black;
    friend bool operator==(const Pen& a, const Pen& b)
    {
        return a.style == b.style && a.width == b.width && a.color == b.color;
    }
    friend bool operator!=(const Pen& a, const Pen& b) { return !(a == b); }
};

} // namespace pf
