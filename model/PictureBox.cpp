#include "PictureBox.h"

#include "Element.h"
#include "ModelGlobals.h"
#include "Sequence.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The widest pen, in unscaled units, that the element or anything nested in
// it draws with.
pf::Coord WidestPen(const TElement& e)
{
    pf::Coord widest = std::max<pf::Coord>(std::abs(e.BorderLineWidth), std::abs(e.ContentLineWidth));
    for (int c = 0; c < e.ChildCount(); ++c) {
        const TStruktogramm& child = e.Child(c);
        for (int i = 0; i < child.Count(); ++i)
            widest = std::max(widest, WidestPen(child.At(i)));
    }
    return widest;
}

} // namespace

pf::Rect WidenedByPen(const pf::Rect& r, pf::Coord penWidth)
{
    const pf::Coord w = std::max<pf::Coord>(1, std::abs(penWidth));
    const pf::Coord half = (w + 1) / 2;
    return pf::Rect{r.left - half, r.top - half, r.right + half, r.bottom + half};
}

pf::Rect Union(const pf::Rect& a, const pf::Rect& b)
{
    return pf::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

pf::Rect OutlineBox(const TElement& e)
{
    const pf::Rect r{ScaleX(e.Left), ScaleY(e.Top), ScaleX(e.Left + e.Width), ScaleY(e.Top + e.Height)};
    return WidenedByPen(r, ScaleLength(WidestPen(e)));
}

std::optional<pf::Rect> OutlineBoxOf(const std::vector<const TElement*>& elements)
{
    std::optional<pf::Rect> box;
    for (const TElement* e : elements) {
        const pf::Rect outline = OutlineBox(*e);
        box = box ? Union(*box, outline) : outline;
    }
    return box;
}
