#pragma once

#include "Color.h"

namespace pf {

enum class BrushStyle : std::uint8_t { Solid, Hollow };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = White;
    static Brush SolidOf(Color c) { return Brush{BrushStyle::Solid, c}; }
    static Brush HollowBrush() { return Brush{BrushStyle::Hollow, White}; }
    friend bool operator==(const Brush& a, const Brush& b)
    {
        return a.style == b.style && (a.style == BrushStyle::Hollow || a.color == b.color);
    }
    friend bool operator!=(const Brush& a, const Brush& b) { return !(a == b); }
};

} // namespace pf
