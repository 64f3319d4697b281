#pragma once

#include "Element.h"
#include "Sequence.h"

#include <cstdint>
#include <memory>

// What the decision, the loops and the case do alike with the child
// sequences they own (ChildCount/Child, in stored order).

// Moves or widens a child sequence (which: left, top or width), unless it is
// there already. A sequence holds its elements at its own Left and Width,
// stacked from its Top, and every layout places them afresh, so passing an
// unchanged value down would only rewrite the subtree with the values it
// has; done at every level of nesting, that made a layout cost elements x depth.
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

// Selection by point: on the owner's own area the owner with everything in
// it, else the first child sequence (in order) that selects something.
bool SelectOwnAreaOrContent(TElement& owner, pf::Point p, bool onOwnArea);
// Selection by rectangle: the owner with everything in it when it lies wholly
// inside, else the first child sequence that selects something, which then
// says so in RectSelectionNested. With lookInsideAfterWhole false, nothing
// inside is searched once the rectangle took whole elements elsewhere.
bool SelectInRectWithContent(TElement& owner, const pf::Rect& r, bool lookInsideAfterWhole);

// Whether the point lies in the band at the top of the owner, full width.
bool InHead(const TElement& owner, pf::Point p, Coord headHeight);
// For text editing: the owner for a point in its head (its own text), else
// the first element found under the point in the child sequences.
TElement* ElementBelowHead(TElement& owner, pf::Point p, Coord headHeight);

// Sends a new element where the owner's RoutePoint says. False: the point is
// on the owner's own area and e is untouched. True: e went into the target
// sequence, or was released when the point reached none.
bool InsertRouted(TElement& owner, std::unique_ptr<TElement>& e, pf::Point p, std::uint8_t mode);
