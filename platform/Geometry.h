#pragma once

#include <cstdint>

namespace pf {

// Logical coordinates. Page units are tenths of a millimetre; a diagram can
// grow well past 32,767 of them, so coordinates are 32-bit inside the program.
using Coord = std::int32_t;

struct Point {
    Coord x = 0;
    Coord y = 0;
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Point& a, const Point& b) { return !(a == b); }
};

struct Size {
    Coord cx = 0;
    Coord cy = 0;
    friend bool operator==(const Size& a, const Size& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend bool operator!=(const Size& a, const Size& b) { return !(a == b); }
};

// left, top, right, bottom
struct Rect {
    Coord left = 0;
    Coord top = 0;
    Coord right = 0;
    Coord bottom = 0;
    friend bool operator==(const Rect& a, const Rect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

} // namespace pf
