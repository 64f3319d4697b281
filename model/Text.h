#pragma once

#include "FontRec.h"
#include "ModelGlobals.h"
#include "platform/FontRequest.h"
#include "platform/Surface.h"

#include <QString>
#include <cstdint>

class TElement;

// Font request for drawing: height -round(size * 254 / 72) page units (the
// character height without internal leading), weight and style from the
// style bits, the symbol character set for the face "Symbol".
pf::FontRequest FontToLogFont(const FontRec& rec);
// The same with the height multiplied by s and rounded.
pf::FontRequest ScaledFont(const FontRec& rec, double s);
// The font a measuring canvas gets for a record: name, height, style.
pf::FontRequest CanvasFont(const FontRec& rec);

// Height of one text line in the font: the extent height of "Ä" measured
// on the surface (which must be in page units), or on the active window's canvas.
Coord LineHeightOn(pf::Surface& surface, const FontRec& rec);
Coord MeasureLineHeight(const FontRec& rec);

// Writes one line at (x, y) in target coordinates: tabs advance to the next
// multiple of tab from x, align 2 centres the line on x and 3 ends it at x,
// and "<-" is drawn as a left arrow. s is the scale the caller made the
// line's font with; for any target but a picture the caller has selected that
// font already.
void DrawTextLine(pf::Surface& target, Coord x, Coord y, const QString& text, Coord tab,
                  std::uint8_t align, const FontRec& rec, double s);

// Draws the element's lines inside its rectangle by its alignments.
void DrawTextBlock(const TElement& e, pf::Surface& target);
