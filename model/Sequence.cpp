#include "Sequence.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Whether an element drawn at the current drawing transform can reach the
// box. Its outline's pen reaches half its width beyond the rectangle, and
// glyphs may overhang their cell a little.
bool Reaches(const TElement& e, const pf::Rect& box)
{
    constexpr Coord kOverhang = 20;
    const Coord widest = std::max<Coord>(std::abs(e.BorderLineWidth), std::abs(e.ContentLineWidth));
    const Coord pad = std::abs(ScaleLength(widest)) + kOverhang;
    return ScaleX(e.Left + e.Width) + pad >= box.left && ScaleX(e.Left) - pad <= box.right
        && ScaleY(e.Top + e.Height) + pad >= box.top && ScaleY(e.Top) - pad <= box.bottom;
}

} // namespace

TStruktogramm::TStruktogramm(Coord left, Coord top, Coord width, Coord height)
    : Left(left)
    , Top(top)
    , Width(width)
    , Height(height)
{
}

TStruktogramm::~TStruktogramm() = default;

void TStruktogramm::Insert(int index, std::unique_ptr<TElement> e)
{
    items_.insert(items_.begin() + index, std::move(e));
}

std::unique_ptr<TElement> TStruktogramm::Take(int index)
{
    auto it = items_.begin() + index;
    std::unique_ptr<TElement> e = std::move(*it);
    items_.erase(it);
    return e;
}

int TStruktogramm::InsertElement(std::unique_ptr<TElement> e, pf::Point p, std::uint8_t mode)
{
    if (items_.empty() || p.y <= items_.front()->Top) {
        e->SetCoord(CoordLeft, Left);
        e->SetCoord(CoordTop, Top);
        e->SetCoord(CoordWidth, Width);
        e->SetCoord(CoordHeight, e->TextHeight);
        e->InitContent();
        Insert(0, std::move(e));
        Layout();
        return 0;
    }

    int i = Count() - 1;
    for (int k = 0; k < Count(); ++k) {
        const TElement& el = At(k);
        if (el.Top + el.Height >= p.y) {
            i = k;
            break;
        }
    }

    TElement& target = At(i);
    const bool empty = target.IsEmptyBlock();
    if (!empty && target.InsertElement(e, p, mode)) {
        Layout();
        return i;
    }

    e->SetCoord(CoordLeft, target.Left);
    e->SetCoord(CoordWidth, target.Width);
    e->SetCoord(CoordHeight, e->TextHeight);
    int index;
    if (empty) {
        e->SetCoord(CoordTop, target.Top);
        Take(i);
        index = i;
    } else {
        e->SetCoord(CoordTop, target.Top + target.Height);
        index = mode == 1 ? i + 1 : i;
    }
    e->InitContent();
    Insert(index, std::move(e));
    Layout();
    return index;
}

void TStruktogramm::Layout()
{
    Coord widest = 0;
    for (int i = 0; i < Count(); ++i) {
        TElement& e = At(i);
        if (i == 0) {
            e.SetCoord(CoordLeft, Left);
            e.CalcSize();
            e.SetCoord(CoordHeight, e.TextHeight);
            widest = e.TextWidth;
            e.SetCoord(CoordTop, Top);
        } else {
            const TElement& prev = At(i - 1);
            e.CalcSize();
            e.SetCoord(CoordLeft, Left);
            e.SetCoord(CoordHeight, e.TextHeight);
            widest = std::max(widest, e.TextWidth);
            e.SetCoord(CoordTop, prev.Top + prev.Height);
        }
    }
    SetCoord(CoordWidth, widest);
    Height = items_.empty() ? 0 : items_.back()->Top + items_.back()->Height - items_.front()->Top;
    Modified = true;
}

void TStruktogramm::Draw(pf::Surface& surface)
{
    surface.setBackgroundTransparent(true);
    // What lies wholly outside the area being repainted is left out.
    const std::optional<pf::Rect> visible = surface.visibleBox();
    for (auto& e : items_)
        if (!visible || Reaches(*e, *visible))
            e->Draw(surface);
}

bool TStruktogramm::SelectAt(pf::Point p)
{
    DeselectAll();
    bool found = false;
    for (auto& e : items_)
        found = e->SelectAt(p) || found;
    if (found && !SelectionOwner)
        SelectionOwner = this;
    return found;
}

bool TStruktogramm::SelectInRect(const pf::Rect& r)
{
    DeselectAll();
    bool found = false;
    for (auto& e : items_) {
        if (RectSelectionNested)
            break;
        found = e->SelectInRect(r) || found;
        if (found)
            RectSelectionMade = true;
    }
    if (found && !SelectionOwner)
        SelectionOwner = this;
    return found;
}

void TStruktogramm::DeselectAll()
{
    for (auto& e : items_)
        e->SetSelected(false);
}

bool TStruktogramm::DeleteSelected()
{
    bool found = false;
    int i = 0;
    while (i < Count()) {
        TElement& e = At(i);
        if (!found)
            found = e.DeleteSelected();
        if (!found)
            found = e.Selected;
        if (e.Selected)
            Take(i);
        else
            ++i;
    }
    if (found)
        Layout();
    SelectionOwner = nullptr;
    return found;
}

TElement* TStruktogramm::ElementAt(pf::Point p)
{
    for (auto& e : items_) {
        TElement* r = e->ElementAt(p);
        if (r && r->Kind() != ElementKind::Endlos)
            return r;
    }
    return nullptr;
}

bool TStruktogramm::GetFormat(FormatRec& rec) const
{
    for (const auto& e : items_)
        if (e->GetFormat(rec))
            return true;
    return false;
}

void TStruktogramm::ApplyFormat(const FormatRec& rec)
{
    for (auto& e : items_)
        e->ApplyFormat(rec);
    Layout();
}

void TStruktogramm::SetCoord(int which, Coord v)
{
    switch (which) {
    case CoordLeft:
        Left = v;
        for (auto& e : items_)
            e->SetCoord(CoordLeft, v);
        break;
    case CoordTop: {
        Top = v;
        Coord y = v;
        for (auto& e : items_) {
            e->SetCoord(CoordTop, y);
            y = e->Top + e->Height;
        }
        break;
    }
    case CoordWidth:
        Width = v;
        for (auto& e : items_)
            e->SetCoord(CoordWidth, v);
        break;
    case CoordHeight: {
        Height = v;
        if (items_.empty())
            break;
        Coord others = 0;
        for (std::size_t k = 0; k + 1 < items_.size(); ++k)
            others += items_[k]->TextHeight;
        items_.back()->SetCoord(CoordHeight, v - others);
        break;
    }
    default:
        break;
    }
}
