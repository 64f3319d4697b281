#include "ChildSequences.h"

#include "Blocks.h"

#include <algorithm>

void PlaceChild(TStruktogramm& seq, int which, Coord v)
{
    const Coord current = which == CoordLeft ? seq.Left : which == CoordTop ? seq.Top : seq.Width;
    if (current != v)
        seq.SetCoord(which, v);
}

namespace {

std::unique_ptr<TBlock> EmptyBlockAt(Coord left, Coord top, Coord width)
{
    auto block = std::make_unique<TBlock>();
    block->SetCoord(CoordLeft, left);
    block->SetCoord(CoordTop, top);
    block->SetCoord(CoordWidth, width);
    return block;
}

} // namespace

std::unique_ptr<TStruktogramm> NewSequenceWithEmptyBlock(Coord left, Coord top, Coord width, Coord height)
{
    auto seq = std::make_unique<TStruktogramm>(left, top, width, height);
    auto block = EmptyBlockAt(left, top, width);
    block->SetCoord(CoordHeight, height);
    seq->Append(std::move(block));
    return seq;
}

void RefillIfEmpty(TStruktogramm& seq, Coord left, Coord top, Coord width)
{
    if (!seq.IsEmpty())
        return;
    auto block = EmptyBlockAt(left, top, width);
    block->SetCoord(CoordHeight, block->TextHeight);
    seq.Append(std::move(block));
}

SequenceNeeds MeasureNeeds(const TStruktogramm& seq, Coord minWidth)
{
    SequenceNeeds n{0, minWidth};
    for (int i = 0; i < seq.Count(); ++i) {
        n.height += seq.At(i).TextHeight;
        n.width = std::max(n.width, seq.At(i).TextWidth);
    }
    return n;
}

void SetSelectedWithContent(TElement& owner, bool flag)
{
    owner.Selected = flag;
    for (int c = 0; c < owner.ChildCount(); ++c) {
        TStruktogramm& seq = owner.Child(c);
        if (!flag) {
            seq.DeselectAll();
            continue;
        }
        for (int i = 0; i < seq.Count(); ++i)
            seq.At(i).SetSelected(true);
    }
}

bool FirstFormat(const TElement& owner, FormatRec& rec)
{
    if (owner.TElement::GetFormat(rec))
        return true;
    for (int c = 0; c < owner.ChildCount(); ++c)
        if (owner.Child(c).GetFormat(rec))
            return true;
    return false;
}

void ApplyFormatWithContent(TElement& owner, const FormatRec& rec)
{
    owner.TElement::ApplyFormat(rec);
    for (int c = 0; c < owner.ChildCount(); ++c)
        owner.Child(c).ApplyFormat(rec);
}

bool SelectOwnAreaOrContent(TElement& owner, pf::Point p, bool onOwnArea)
{
    if (onOwnArea) {
        owner.SetSelected(true);
        return true;
    }
    for (int c = 0; c < owner.ChildCount(); ++c)
        if (owner.Child(c).SelectAt(p))
            return true;
    return false;
}

bool SelectInRectWithContent(TElement& owner, const pf::Rect& r, bool lookInsideAfterWhole)
{
    if (owner.TElement::SelectInRect(r))
        return true;
    if (RectSelectionMade && !lookInsideAfterWhole)
        return false;
    bool found = false;
    for (int c = 0; c < owner.ChildCount() && !found; ++c)
        found = owner.Child(c).SelectInRect(r);
    RectSelectionNested = found;
    return found;
}

bool InHead(const TElement& owner, pf::Point p, Coord headHeight)
{
    return owner.Left <= p.x && p.x < owner.Left + owner.Width && owner.Top <= p.y &&
           p.y < owner.Top + headHeight;
}

TElement* ElementBelowHead(TElement& owner, pf::Point p, Coord headHeight)
{
    TElement* r = owner.TElement::ElementAt(p);
    if (!r || p.y < owner.Top + headHeight)
        return r;
    for (int c = 0; c < owner.ChildCount(); ++c)
        if (TElement* inner = owner.Child(c).ElementAt(p))
            return inner;
    return nullptr;
}

bool InsertRouted(TElement& owner, std::unique_ptr<TElement>& e, pf::Point p, std::uint8_t mode)
{
    TStruktogramm* target = nullptr;
    if (!owner.RoutePoint(p, target))
        return false;
    if (target)
        target->InsertElement(std::move(e), p, mode);
    else
        e.reset(); // the point reached no child sequence: nobody would own it
    return true;
}
