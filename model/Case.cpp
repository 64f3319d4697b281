#include "Case.h"

#include "ChildSequences.h"
#include "MeasuringContext.h"
#include "Text.h"

#include <algorithm>

namespace {

// Labels stand 20 units inside their column (the otherwise label inside the
// right edge), their bottom TextMarginY div 2 above the head's bottom line.
constexpr Coord kLabelInset = 20;
constexpr Coord kLabelLift = TextMarginY / 2;
// The narrowest a column gets.
constexpr Coord kMinColumnWidth = 3 * TextMarginX;

} // namespace

TCase::TCase() = default;

TCase::~TCase() = default;

void TCase::InitContent()
{
    TElement::CalcSize();
    Labels.clear();
    Branches.clear();
    HeadHeight = TextHeight;
    for (int i = 0; i < CaseCount; ++i) {
        Branches.push_back(NewSequenceWithEmptyBlock(Left + i * TextWidth, Top + HeadHeight, TextWidth, HeadHeight));
        const bool otherwise = HasOtherwise && i == CaseCount - 1;
        Labels.append(otherwise ? QStringLiteral("sonst") : QStringLiteral("Fall %1").arg(i + 1));
    }
    CalcSize();
}

void TCase::CalcSize()
{
    TElement::CalcSize();
    HeadHeight = TextHeight + LineHeight;
    TextWidth = 3 * TextWidth;
    // A case without columns (only a damaged file holds one) is its head.
    if (Branches.empty())
        TextHeight = std::max(TextHeight, HeadHeight);

    Coord total = 0;
    for (std::size_t i = 0; i < Branches.size(); ++i) {
        TStruktogramm& column = *Branches[i];
        PlaceChild(column, CoordTop, Top + HeadHeight);
        column.Layout();

        // Measured in whatever font the canvas holds now: the one the last
        // element with text measured in.
        Coord w = kMinColumnWidth;
        if (static_cast<int>(i) < Labels.size()) {
            const Coord labelWidth = ActiveContext().MappedCanvas().textExtent(Labels[static_cast<int>(i)]).cx;
            w = std::max(w, labelWidth + 2 * TextMarginX);
        }
        const SequenceNeeds needs = MeasureNeeds(column, w);
        TextHeight = std::max(TextHeight, HeadHeight + needs.height);

        PlaceChild(column, CoordWidth, needs.width);
        total += needs.width;
        const Coord left = i == 0 ? Left : Branches[i - 1]->Left + Branches[i - 1]->Width;
        PlaceChild(column, CoordLeft, left);
    }
    SetCoord(CoordHeight, TextHeight);
    TextWidth = std::max(TextWidth, total);
}

void TCase::SetCoord(int which, Coord v)
{
    if (!Branches.empty()) {
        switch (which) {
        case CoordLeft: {
            Coord x = v;
            for (auto& column : Branches) {
                PlaceChild(*column, CoordLeft, x);
                x = column->Left + column->Width;
            }
            break;
        }
        case CoordTop:
            for (auto& column : Branches)
                PlaceChild(*column, CoordTop, v + HeadHeight);
            break;
        case CoordHeight:
            for (auto& column : Branches)
                column->SetCoord(CoordHeight, v - HeadHeight);
            break;
        case CoordWidth: {
            // The surplus (or shortfall) is shared evenly; the last column
            // takes what the division leaves.
            const Coord n = static_cast<Coord>(Branches.size());
            Coord sum = 0;
            for (const auto& column : Branches)
                sum += column->Width;
            const Coord share = (v - sum) / n;
            Coord acc = 0;
            for (Coord i = 0; i + 1 < n; ++i) {
                TStruktogramm& column = *Branches[static_cast<std::size_t>(i)];
                PlaceChild(column, CoordWidth, column.Width + share);
                PlaceChild(column, CoordLeft, Left + acc);
                acc += column.Width;
            }
            PlaceChild(*Branches.back(), CoordLeft, Left + acc);
            PlaceChild(*Branches.back(), CoordWidth, v - acc);
            break;
        }
        default: break;
        }
    }
    TElement::SetCoord(which, v);
}

void TCase::SetSelected(bool flag) { SetSelectedWithContent(*this, flag); }

void TCase::Draw(pf::Surface& s)
{
    HAlign = HasOtherwise ? 2 : 3;
    DrawBase(s);

    const Coord headBottom = Top + HeadHeight;
    for (std::size_t i = 1; i < Branches.size(); ++i) {
        s.moveTo(ScaleX(Branches[i]->Left), ScaleY(Top));
        s.lineTo(ScaleX(Branches[i]->Left), ScaleY(headBottom));
    }

    // The apex stands on the otherwise column; without one (or without any
    // column) on the right edge.
    const bool apexOnColumn = HasOtherwise && !Branches.empty();
    const Coord apexX = apexOnColumn ? Branches.back()->Left : Left + Width;
    s.polygon({pf::Point{ScaleX(Left), ScaleY(Top)}, pf::Point{ScaleX(apexX), ScaleY(headBottom - LineHeight)},
               pf::Point{ScaleX(Left + Width), ScaleY(Top)}});

    const Coord textX = HasOtherwise ? apexX : Left + Width - TextMarginX;
    for (int i = 0; i < Lines.size(); ++i) {
        DrawTextLine(s, ScaleX(textX), ScaleY(Top + TextMarginY + i * (LineHeight + LineSpacing)), Lines[i],
                     ScaleLength(TabWidth), HAlign, Font, DrawScale);
    }

    s.moveTo(ScaleX(Left), ScaleY(headBottom));
    s.lineTo(ScaleX(Left + Width), ScaleY(headBottom));

    const Coord labelY = ScaleY(headBottom - kLabelLift);
    const int labels = std::min(Labels.size(), static_cast<qsizetype>(Branches.size()));
    for (int i = 0; i < labels; ++i) {
        if (HasOtherwise && i == Labels.size() - 1) {
            s.setTextAlign(pf::TextAlign::RightBottom);
            s.textOut(ScaleX(Left + Width - kLabelInset), labelY, Labels[i]);
        } else {
            s.setTextAlign(pf::TextAlign::LeftBottom);
            s.textOut(ScaleX(Branches[static_cast<std::size_t>(i)]->Left + kLabelInset), labelY, Labels[i]);
        }
    }

    for (auto& column : Branches)
        column->Draw(s);
}

bool TCase::RoutePoint(pf::Point p, TStruktogramm*& target)
{
    if (p.y < Top + HeadHeight)
        return false;
    // A separator belongs to the column on its right; outside every column
    // the point reaches none.
    target = nullptr;
    for (auto& column : Branches) {
        if (column->Left <= p.x && p.x < column->Left + column->Width) {
            target = column.get();
            break;
        }
    }
    return true;
}

bool TCase::InsertElement(std::unique_ptr<TElement>& e, pf::Point p, std::uint8_t mode)
{
    if (!InsertRouted(*this, e, p, mode))
        return false;
    CalcSize();
    return true;
}

bool TCase::DeleteSelected()
{
    bool found = false;
    for (auto& column : Branches)
        found = column->DeleteSelected() || found;
    if (!found)
        return false;
    for (auto& column : Branches)
        RefillIfEmpty(*column, column->Left, column->Top, column->Width);
    CalcSize();
    return true;
}

bool TCase::SelectAt(pf::Point p) { return SelectOwnAreaOrContent(*this, p, InHead(*this, p, HeadHeight)); }

bool TCase::SelectInRect(const pf::Rect& r) { return SelectInRectWithContent(*this, r, false); }

// A point in the head picks the case: the selector is its own text.
TElement* TCase::ElementAt(pf::Point p) { return ElementBelowHead(*this, p, HeadHeight); }

bool TCase::GetFormat(FormatRec& rec) const { return FirstFormat(*this, rec); }

void TCase::ApplyFormat(const FormatRec& rec) { ApplyFormatWithContent(*this, rec); }

int TCase::ChildCount() const { return static_cast<int>(Branches.size()); }

TStruktogramm& TCase::Child(int index)
{
    if (index >= 0 && index < ChildCount())
        return *Branches[static_cast<std::size_t>(index)];
    return TElement::Child(index);
}
