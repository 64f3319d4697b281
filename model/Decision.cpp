#include "Decision.h"

#include "ChildSequences.h"
#include "Text.h"

#include <algorithm>

namespace {

// The labels stand 20 units inside the left and right edges.
constexpr Coord kLabelInset = 20;
// The narrowest a branch gets.
constexpr Coord kMinBranchWidth = 3 * TextMarginX;

} // namespace

TIf::TIf()
{
    Reserved = 6;
    Height = TextHeight;
}

TIf::~TIf() = default;

void TIf::InitContent()
{
    TElement::CalcSize();
    HeadHeight = TextHeight;
    const Coord half = Width / 2;
    const Coord branchTop = Top + HeadHeight;
    YesBranch = NewSequenceWithEmptyBlock(Left, branchTop, half, Height - HeadHeight);
    NoBranch = NewSequenceWithEmptyBlock(Left + half, branchTop, half, Height - HeadHeight);
    TElement::InitContent();
}

void TIf::CalcSize()
{
    TElement::CalcSize();
    HeadHeight = TextHeight + LineHeight;

    PlaceChild(*YesBranch, CoordTop, Top + HeadHeight);
    YesBranch->Layout();
    const SequenceNeeds left = MeasureNeeds(*YesBranch, kMinBranchWidth);
    PlaceChild(*NoBranch, CoordTop, Top + HeadHeight);
    NoBranch->Layout();
    const SequenceNeeds right = MeasureNeeds(*NoBranch, kMinBranchWidth);

    const Coord textWidth = TextWidth;
    TextHeight = HeadHeight + std::max(left.height, right.height);
    SetCoord(CoordHeight, TextHeight);
    PlaceChild(*YesBranch, CoordWidth, left.width);
    PlaceChild(*NoBranch, CoordLeft, YesBranch->Left + YesBranch->Width);
    PlaceChild(*NoBranch, CoordWidth, right.width);

    TextWidth = std::max(2 * textWidth, left.width + right.width);
}

void TIf::SetCoord(int which, Coord v)
{
    if (YesBranch && NoBranch) {
        switch (which) {
        case CoordLeft:
            PlaceChild(*YesBranch, CoordLeft, v);
            PlaceChild(*NoBranch, CoordLeft, YesBranch->Left + YesBranch->Width);
            break;
        case CoordTop:
            PlaceChild(*YesBranch, CoordTop, v + HeadHeight);
            PlaceChild(*NoBranch, CoordTop, v + HeadHeight);
            break;
        case CoordHeight:
            YesBranch->SetCoord(CoordHeight, v - HeadHeight);
            NoBranch->SetCoord(CoordHeight, v - HeadHeight);
            break;
        case CoordWidth: {
            // A surplus is shared, the odd unit to the right; a narrower
            // width leaves the branches as they are.
            const Coord surplus = v - YesBranch->Width - NoBranch->Width;
            if (surplus > 0) {
                PlaceChild(*YesBranch, CoordWidth, YesBranch->Width + surplus / 2);
                PlaceChild(*NoBranch, CoordLeft, YesBranch->Left + YesBranch->Width);
                PlaceChild(*NoBranch, CoordWidth, v - YesBranch->Width);
            }
            break;
        }
        default: break;
        }
    }
    TElement::SetCoord(which, v);
}

void TIf::SetSelected(bool flag) { SetSelectedWithContent(*this, flag); }

void TIf::Draw(pf::Surface& s)
{
    HAlign = 2; // the condition is always centred
    DrawBase(s);

    const Coord meet = Left + YesBranch->Width;
    for (int i = 0; i < Lines.size(); ++i) {
        DrawTextLine(s, ScaleX(meet), ScaleY(Top + TextMarginY + i * (LineHeight + LineSpacing)), Lines[i],
                     ScaleLength(TabWidth), HAlign, Font, DrawScale);
    }

    const Coord headBottom = Top + HeadHeight;
    s.moveTo(ScaleX(Left), ScaleY(Top));
    s.lineTo(ScaleX(meet), ScaleY(headBottom));
    s.lineTo(ScaleX(Left + Width), ScaleY(Top));
    s.moveTo(ScaleX(Left), ScaleY(headBottom));
    s.lineTo(ScaleX(Left + Width), ScaleY(headBottom));

    const Coord labelY = ScaleY(Top + HeadHeight / 2);
    s.setTextAlign(pf::TextAlign::LeftTop);
    s.textOut(ScaleX(Left + kLabelInset), labelY, QStringLiteral("ja"));
    s.setTextAlign(pf::TextAlign::RightTop);
    s.textOut(ScaleX(Left + Width - kLabelInset), labelY, QStringLiteral("nein"));

    YesBranch->Draw(s);
    NoBranch->Draw(s);
}

bool TIf::RoutePoint(pf::Point p, TStruktogramm*& target)
{
    if (p.y < Top + HeadHeight)
        return false;
    // The meeting line itself belongs to the right branch.
    target = p.x < YesBranch->Left + YesBranch->Width ? YesBranch.get() : NoBranch.get();
    return true;
}

bool TIf::InsertElement(std::unique_ptr<TElement>& e, pf::Point p, std::uint8_t mode)
{
    if (!InsertRouted(*this, e, p, mode))
        return false;
    CalcSize(); // both branches down to one bottom line
    return true;
}

bool TIf::DeleteSelected()
{
    const bool fromNo = NoBranch->DeleteSelected();
    const bool fromYes = YesBranch->DeleteSelected();
    if (!fromNo && !fromYes)
        return false;
    RefillIfEmpty(*YesBranch, Left, Top + HeadHeight, Width / 2);
    RefillIfEmpty(*NoBranch, Left + Width / 2, Top + HeadHeight, Width / 2);
    CalcSize();
    return true;
}

bool TIf::SelectAt(pf::Point p) { return SelectOwnAreaOrContent(*this, p, InHead(*this, p, HeadHeight)); }

bool TIf::SelectInRect(const pf::Rect& r)
{
    // Unlike the loops and the case, the decision searches its branches even
    // when the rectangle already took whole elements elsewhere.
    return SelectInRectWithContent(*this, r, true);
}

// A point in the head picks the decision: the condition is its own text.
TElement* TIf::ElementAt(pf::Point p) { return ElementBelowHead(*this, p, HeadHeight); }

bool TIf::GetFormat(FormatRec& rec) const { return FirstFormat(*this, rec); }

void TIf::ApplyFormat(const FormatRec& rec) { ApplyFormatWithContent(*this, rec); }

int TIf::ChildCount() const { return YesBranch && NoBranch ? 2 : 0; }

TStruktogramm& TIf::Child(int index)
{
    if (index == 0 && YesBranch)
        return *YesBranch;
    if (index == 1 && NoBranch)
        return *NoBranch;
    return TElement::Child(index);
}
