#include "window/ScreenMetrics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Page units per pixel come from the screen's whole millimetres over its
// pixels; a screen that reports nothing usable counts as 96 dpi.
TEST(ScreenMetrics, UnitsPerPixelFromTheReportedSizeOr96Dpi)
{
    constexpr double k96Dpi = 254.0 / 96.0;
    struct Case {
        const char* name;
        QSizeF mm;
        QSize pixels;
        double x, y;
    };
    const Case cases[] = {
        {"208 mm over 640 pixels", {208.0, 156.0}, {640, 480}, 3.25, 3.25},
        {"millimetres rounded to whole ones", {338.6, 190.4}, {1280, 720}, 3390.0 / 1280, 1900.0 / 720},
        {"no physical size", {0.0, 0.0}, {1920, 1080}, k96Dpi, k96Dpi},
        {"no pixels", {300.0, 200.0}, {0, 0}, k96Dpi, k96Dpi},
        {"a physical size far too small", {10.0, 6.0}, {1920, 1080}, k96Dpi, k96Dpi},
        {"a physical size far too large", {5000.0, 3000.0}, {320, 200}, k96Dpi, k96Dpi},
        {"only the height is nonsense", {300.0, 1.0}, {1200, 800}, k96Dpi, k96Dpi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pf::DeviceCaps caps = ScreenCapsFrom(c.mm, c.pixels);
        EXPECT_NEAR(UnitsPerPixelX(caps), c.x, 1e-3);
        EXPECT_NEAR(UnitsPerPixelY(caps), c.y, 1e-3);
    }
}

} // namespace
