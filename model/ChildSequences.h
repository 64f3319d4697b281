#pragma once

#include "Element.h"
#include "Sequence.h"

#include <cstdint>
#include <memory>

// What the decision, the loops and the case do alike with the child
// sequences they own (ChildCount/Child, in stored order).

// Moves or widens a child sequence (which: left, top or width), unless it is
// there already. A sequence always holds its elements at its own Left and
// Width, stacked from its Top, each laid out in turn, so passing an unchanged
// value down would rewrite the whole subtree with what it holds: with that
// walk at every level of nesting, a layout would cost elements x depth.
void PlaceChild(TStruktogramm& seq, int which, Coord v);

// A new child sequence holding one empty statement block with the same four
// coordinates.
std::unique_ptr<TStruktogramm> NewSequenceWithEmptyBlock(Coord left, Coord top, Coord width, Coord height);

// A sequence left without elements gets an empty statement block at its left
// edge, with the given width and the new block's TextHeight.
void RefillIfEmpty(TStruktogramm& seq, Coord left, Coord top, Coord width);

// The room the elements of a sequence ask for: the sum of their TextHeight
// and the largest of minWidth and their TextWidth.
struct SequenceNeeds {
    Coord height = 0;
    Coord width = 0;
};
SequenceNeeds MeasureNeeds(const TStruktogramm& seq, Coord minWidth);

// Selected := flag on the owner; its content is deselected, or every element
// of it selected (which passes on down through nested elements).
void SetSelectedWithContent(TElement& owner, bool flag);

// The owner's format if it is selected, else that of the first child sequence
// with a selected element.
bool FirstFormat(const TElement& owner, FormatRec& rec);
// The format on the owner (if selected), then on every child sequence.
void ApplyFormatWithContent(TElement& owner, const FormatRec& rec);

// The first element found under the point, child sequences in order.
TElement* ElementInChildren(TElement& owner, pf::Point p);

// Sends a new element where the owner's RoutePoint says. False: the point is
// on the owner's own area and e is untouched. True: e went into the target
// sequence, or was released when the point reached none.
bool InsertRouted(TElement& owner, std::unique_ptr<TElement>& e, pf::Point p, std::uint8_t mode);
