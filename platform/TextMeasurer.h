#pragma once

#include "FontRequest.h"
#include "Geometry.h"

#include <QString>

namespace pf {

// Font metrics in logical units for a font request: the request's height is
// taken as logical units, so the results are independent of any mapping.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of the text, unrounded.
    virtual double advance(const FontRequest& font, const QString& text) = 0;
    // Ascent and descent of the font; their sum is the cell height.
    virtual double ascent(const FontRequest& font) = 0;
    virtual double descent(const FontRequest& font) = 0;
};

// Extent of a text as the surfaces report it: rounded width, rounded cell height.
Size TextExtentWith(TextMeasurer& m, const FontRequest& font, const QString& text);

// Width of a text whose tabs advance to the next multiple of tab (counted
// from the start of the text); a segment that reaches a stop exactly moves on
// to the stop after it. tab <= 0 treats tabs as zero-width.
Coord TabbedTextExtentWith(TextMeasurer& m, const FontRequest& font, const QString& text, Coord tab);

// The program-wide measurer over the installed fonts (unhinted design metrics,
// cached). Needs a QGuiApplication.
TextMeasurer& FontMetricsMeasurer();

} // namespace pf
