#pragma once

#include "platform/Geometry.h"

using pf::Coord;

class TStruktogramm;

// Distances of the text layout, page units.
inline constexpr Coord TextMarginX = 50; // side margin of a text; also the indent of loop bodies
inline constexpr Coord TextMarginY = 20; // top and bottom margin of a text block
inline constexpr Coord LineSpacing = 10; // extra space between two text lines
inline constexpr Coord TabWidth = 150;   // distance between tab stops

// The drawing transform: whoever draws a diagram sets these three first.
// Element geometry is unscaled; drawing scales it about the origin.
extern double DrawScale;
extern Coord DrawOriginX;
extern Coord DrawOriginY;

Coord ScaleX(Coord x);
Coord ScaleY(Coord y);
Coord ScaleLength(Coord v);

// Whether "<=", ">=", "<>" and "!=" are drawn as single symbols; the text
// itself and its measured width stay as typed.
extern bool OperatorSymbols;

// Selection bookkeeping shared by the sequences and compound elements.
extern TStruktogramm* SelectionOwner; // innermost sequence that selected something; not owned
extern bool RectSelectionMade;        // a rectangle selected some element whole
extern bool RectSelectionNested;      // a compound element found something inside for the rectangle

void ResetSelectionGlobals();

// Whether a sequence copied to a stream writes only its selected elements.
extern bool CopySelectedOnly;
