#include "Loops.h"

#include "ChildSequences.h"
#include "Text.h"

#include <algorithm>

namespace {

// The bar on the left of every loop is as wide as a text margin.
constexpr Coord kBar = TextMarginX;

constexpr LoopShape kWhileShape{true, false, true, 200};
constexpr LoopShape kRepeatShape{false, true, true, 200};
constexpr LoopShape kEndlosShape{true, true, false, 300};

} // namespace

TLoop::TLoop(const LoopShape& shape)
    : shape_(shape)
{
    TextHeight = shape.ProvisionalHeight;
    BandHeight = 100;
    Height = shape.ProvisionalHeight;
}

TLoop::~TLoop() = default;

TWhile::TWhile()
    : TLoop(kWhileShape)
{
}

TRepeat::TRepeat()
    : TLoop(kRepeatShape)
{
}

TEndlos::TEndlos()
    : TLoop(kEndlosShape)
{
}

void TLoop::InitContent()
{
    TElement::CalcSize();
    BandHeight = TextHeight;
    Body = NewSequenceWithEmptyBlock(Left + kBar, Top + BandTop(), Width - kBar, Height - Bands() * BandHeight);
    TElement::InitContent();
}

void TLoop::CalcSize()
{
    TElement::CalcSize();
    BandHeight = TextHeight;
    // The pre-tested loop (a head band only) puts its body below the new band
    // at once; the others leave the body's top to the enclosing layout's
    // SetCoord(top), which follows every CalcSize.
    if (shape_.HeadBand && !shape_.FootBand)
        PlaceChild(*Body, CoordTop, Top + BandHeight);
    Body->Layout();
    const SequenceNeeds body = MeasureNeeds(*Body, 2 * TextMarginX);
    TextHeight = body.height + Bands() * BandHeight;
    TextWidth = std::max(TextWidth, body.width + kBar);
}

void TLoop::SetCoord(int which, Coord v)
{
    if (Body) {
        switch (which) {
        case CoordLeft: PlaceChild(*Body, CoordLeft, v + kBar); break;
        case CoordTop: PlaceChild(*Body, CoordTop, v + BandTop()); break;
        case CoordWidth: PlaceChild(*Body, CoordWidth, v - kBar); break;
        case CoordHeight: Body->SetCoord(CoordHeight, v - Bands() * BandHeight); break;
        default: break;
        }
    }
    TElement::SetCoord(which, v);
}

void TLoop::SetSelected(bool flag) { SetSelectedWithContent(*this, flag); }

void TLoop::Draw(pf::Surface& s)
{
    // The loop's outline and its body's outlines make up its shape.
    DrawBase(s);
    if (shape_.DrawsText) {
        Coord x = Left + TextMarginX;
        if (HAlign == 2)
            x = Left + Width / 2;
        else if (HAlign == 3)
            x = Left + Width - TextMarginX;
        const Coord textTop = shape_.HeadBand ? Top : Top + Height - BandHeight;
        for (int i = 0; i < Lines.size(); ++i) {
            DrawTextLine(s, ScaleX(x), ScaleY(textTop + TextMarginY + i * (LineHeight + LineSpacing)), Lines[i],
                         ScaleLength(TabWidth), HAlign, Font, DrawScale);
        }
    }
    Body->Draw(s);
}

bool TLoop::RoutePoint(pf::Point p, TStruktogramm*& target)
{
    if (p.x < Left + kBar)
        return false;
    if (shape_.HeadBand && p.y < Top + BandHeight)
        return false;
    if (shape_.FootBand && p.y > Top + Height - BandHeight)
        return false;
    target = Body.get();
    return true;
}

bool TLoop::InsertElement(std::unique_ptr<TElement>& e, pf::Point p, std::uint8_t mode)
{
    if (!InsertRouted(*this, e, p, mode))
        return false;
    SetCoord(CoordHeight, Body->Height + Bands() * BandHeight);
    CalcSize();
    return true;
}

bool TLoop::DeleteSelected()
{
    if (!Body->DeleteSelected())
        return false;
    RefillIfEmpty(*Body, Left + kBar, Top + BandTop(), Width - kBar);
    CalcSize();
    return true;
}

bool TLoop::SelectAt(pf::Point p)
{
    const bool inBar = Left <= p.x && p.x < Left + kBar && Top <= p.y && p.y < Top + Height;
    const bool inHead = shape_.HeadBand && InHead(*this, p, BandHeight);
    const bool inFoot = shape_.FootBand && Left <= p.x && p.x < Left + Width && Top + Height - BandHeight <= p.y &&
                        p.y < Top + Height;
    return SelectOwnAreaOrContent(*this, p, inBar || inHead || inFoot);
}

bool TLoop::SelectInRect(const pf::Rect& r) { return SelectInRectWithContent(*this, r, false); }

TElement* TLoop::ElementAt(pf::Point p)
{
    TElement* r = TElement::ElementAt(p);
    if (!r)
        return r;
    // With a foot band the body reaches down to the band's top edge; a head
    // band without a foot band is the loop's own text.
    if (shape_.FootBand)
        return p.y <= Top + Height - BandHeight ? Body->ElementAt(p) : r;
    return p.y < Top + BandHeight ? r : Body->ElementAt(p);
}

bool TLoop::GetFormat(FormatRec& rec) const { return FirstFormat(*this, rec); }

void TLoop::ApplyFormat(const FormatRec& rec) { ApplyFormatWithContent(*this, rec); }

int TLoop::ChildCount() const { return Body ? 1 : 0; }

TStruktogramm& TLoop::Child(int index)
{
    if (index == 0 && Body)
        return *Body;
    return TElement::Child(index);
}
