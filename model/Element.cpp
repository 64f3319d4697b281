#include "Element.h"

#include "MeasuringContext.h"
#include "Sequence.h"
#include "Text.h"

#include <algorithm>
#include <stdexcept>

TElement::TElement()
{
    MeasuringContext& ctx = ActiveContext();
    SetFont(ctx.BlockFont());
    LineHeight = ctx.BlockLineHeight(); // the window's figure for the same font
}

TElement::~TElement() = default;

void TElement::SetCoord(int which, Coord value)
{
    switch (which) {
    case CoordLeft: Left = value; break;
    case CoordTop: Top = value; break;
    case CoordWidth: Width = value; break;
    case CoordHeight: Height = value; break;
    default: break;
    }
}

void TElement::SetSelected(bool flag) { Selected = flag; }

void TElement::SetFont(const FontRec& rec)
{
    Font = rec;
    LineHeight = MeasureLineHeight(rec);
}

void TElement::InitContent() { CalcSize(); }

void TElement::DrawBase(pf::Surface& s)
{
    s.setFont(ScaledFont(Font, DrawScale));
    s.setPen(pf::Pen{pf::PenStyle::Solid, ScaleLength(BorderLineWidth), pf::Black});
    s.setBrush(pf::Brush::SolidOf(Selected ? pf::Yellow : pf::White));
    s.rectangle(ScaleX(Left), ScaleY(Top), ScaleX(Left + Width), ScaleY(Top + Height));
    switch (HAlign) {
    case 0:
    case 1: s.setTextAlign(pf::TextAlign::LeftTop); break;
    case 2: s.setTextAlign(pf::TextAlign::CenterTop); break;
    case 3: s.setTextAlign(pf::TextAlign::RightTop); break;
    default: break;
    }
    s.setPen(pf::Pen{pf::PenStyle::Solid, ScaleLength(ContentLineWidth), pf::Black});
}

void TElement::Draw(pf::Surface& surface) { DrawBase(surface); }

bool TElement::InsertElement(std::unique_ptr<TElement>&, pf::Point, std::uint8_t) { return false; }

bool TElement::DeleteSelected() { return false; }

bool TElement::HitForSelect(pf::Point p) const
{
    return Left <= p.x && p.x < Left + Width && Top <= p.y && p.y < Top + Height;
}

bool TElement::InsideRect(const pf::Rect& r) const
{
    return Left >= r.left && Top >= r.top && Left + Width <= r.right && Top + Height <= r.bottom;
}

bool TElement::SelectAt(pf::Point p)
{
    if (!HitForSelect(p))
        return false;
    SetSelected(true);
    return true;
}

bool TElement::SelectInRect(const pf::Rect& r)
{
    if (!InsideRect(r))
        return false;
    SetSelected(true);
    return true;
}

void TElement::CalcSize()
{
    TextWidth = 2 * TextMarginX;
    const Coord n = static_cast<Coord>(Lines.size());
    if (n == 0) {
        TextHeight = 2 * TextMarginY + LineHeight;
        return;
    }
    TextHeight = (n - 1) * LineSpacing + n * LineHeight + 2 * TextMarginY;
    // The canvas keeps the font of the last element with text; the case
    // measures its labels with it.
    pf::Surface& s = ActiveContext().MappedCanvas();
    s.setFont(CanvasFont(Font));
    const unsigned context = ActiveContextGeneration();
    if (measured_.context != context || measured_.font != Font || measured_.lines != Lines) {
        Coord widest = 0;
        for (const QString& line : Lines)
            widest = std::max(widest, s.tabbedTextExtent(line, TabWidth));
        measured_ = MeasuredText{Lines, Font, context, widest};
    }
    TextWidth = std::max(TextWidth, measured_.width + 2 * TextMarginX);
}

TElement* TElement::ElementAt(pf::Point p)
{
    if (Left <= p.x && p.x <= Left + Width && Top <= p.y && p.y <= Top + Height)
        return this;
    return nullptr;
}

bool TElement::GetFormat(FormatRec& rec) const
{
    if (!Selected)
        return false;
    rec.HAlign = HAlign;
    rec.VAlign = VAlign;
    rec.BorderLineWidth = BorderLineWidth;
    rec.ContentLineWidth = ContentLineWidth;
    rec.Font = Font;
    return true;
}

void TElement::ApplyFormat(const FormatRec& rec)
{
    if (!Selected)
        return;
    if (!rec.Font.Name.isEmpty())
        SetFont(rec.Font);
    if (rec.BorderLineWidth != 0)
        BorderLineWidth = rec.BorderLineWidth;
    if (rec.ContentLineWidth != 0)
        ContentLineWidth = rec.ContentLineWidth;
    if (rec.HAlign != 0)
        HAlign = rec.HAlign;
    if (rec.VAlign != 0)
        VAlign = rec.VAlign;
}

bool TElement::RoutePoint(pf::Point, TStruktogramm*&) { return false; }

TStruktogramm& TElement::Child(int)
{
    throw std::out_of_range("element has no child sequences");
}

bool TElement::IsEmptyBlock() const { return Kind() == ElementKind::Block && Lines.isEmpty(); }

bool IsValidKind(int tag) { return tag >= 2 && tag <= 9; }
