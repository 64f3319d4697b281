#pragma once

#include "platform/Geometry.h"

#include <optional>
#include <vector>

class TElement;

// The boxes a picture must take in so that no line is cut at its edge: a
// line of width w drawn along an edge reaches half of w beyond it.

// The rectangle widened on every side by half a pen of the given width
// (rounded up; a pen of width 0 or 1 draws one device dot, taken as 1).
pf::Rect WidenedByPen(const pf::Rect& r, pf::Coord penWidth);

// The union of two boxes.
pf::Rect Union(const pf::Rect& a, const pf::Rect& b);

// The box of an element's whole outline at the current drawing transform:
// its rectangle widened by half the widest pen it or anything nested in it
// draws with.
pf::Rect OutlineBox(const TElement& e);

// The box of the whole outlines of a set of elements at the current drawing
// transform; nothing for an empty set.
std::optional<pf::Rect> OutlineBoxOf(const std::vector<const TElement*>& elements);
