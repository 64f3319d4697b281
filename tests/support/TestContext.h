#pragma once

#include "model/MeasuringContext.h"
#include "platform/RecordingSurface.h"
#include "platform/TextMeasurer.h"

#include <cmath>

// Deterministic metrics: every character is 10 units wide at a 10-point
// font (height -35) and scales with the height; the cell height is |height| + 5,
// so "Arial" 10 pt gives a LineHeight of 40.
class FakeMeasurer final : public pf::TextMeasurer {
public:
    double advance(const pf::FontRequest& font, const QString& text) override
    {
        return text.size() * std::abs(font.height) * 2.0 / 7.0;
    }
    double ascent(const pf::FontRequest& font) override { return std::abs(font.height); }
    double descent(const pf::FontRequest&) override { return 5.0; }
};

// A measuring stand-in for the diagram window, active while it lives.
class TestContext {
public:
    TestContext()
        : canvas(measurer)
        , context(canvas)
        , guard(context)
    {
    }

    FakeMeasurer measurer;
    pf::RecordingSurface canvas;
    SurfaceMeasuringContext context;
    ActiveContextGuard guard;
};

inline constexpr Coord kLineHeight = 40; // of the default font under FakeMeasurer
