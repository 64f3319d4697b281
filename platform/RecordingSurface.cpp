#include "RecordingSurface.h"

namespace pf {

RecordingSurface::RecordingSurface()
    : measurer_(&FontMetricsMeasurer())
{
}

RecordingSurface::RecordingSurface(TextMeasurer& measurer)
    : measurer_(&measurer)
{
}

void RecordingSurface::clear()
{
    ops_.clear();
}

RecordedOp& RecordingSurface::add(RecordedOp::Kind kind)
{
    ops_.emplace_back();
    ops_.back().kind = kind;
    return ops_.back();
}

void RecordingSurface::replay(Surface& target) const
{
    using K = RecordedOp::Kind;
    for (const RecordedOp& op : ops_) {
        const Coord* v = op.v;
        switch (op.kind) {
        case K::SetMapMode: target.setMapMode(static_cast<MapMode>(v[0])); break;
        case K::SetWindowOrg: target.setWindowOrg(v[0], v[1]); break;
        case K::SetWindowExt: target.setWindowExt(v[0], v[1]); break;
        case K::SetViewportOrg: target.setViewportOrg(v[0], v[1]); break;
        case K::SetViewportExt: target.setViewportExt(v[0], v[1]); break;
        case K::SetPen: target.setPen(op.pen); break;
        case K::SetBrush: target.setBrush(op.brush); break;
        case K::SetFont: target.setFont(op.font); break;
        case K::Rectangle: target.rectangle(v[0], v[1], v[2], v[3]); break;
        case K::Ellipse: target.ellipse(v[0], v[1], v[2], v[3]); break;
        case K::Polygon:
            target.polygon({Point{v[0], v[1]}, Point{v[2], v[3]}, Point{v[4], v[5]}});
            break;
        case K::MoveTo: target.moveTo(v[0], v[1]); break;
        case K::LineTo: target.lineTo(v[0], v[1]); break;
        case K::SetTextAlign: target.setTextAlign(v[0]); break;
        case K::TextOut: target.textOut(v[0], v[1], op.text); break;
        case K::SetBackgroundTransparent: target.setBackgroundTransparent(v[0] != 0); break;
        case K::SetNotXor: target.setNotXor(v[0] != 0); break;
        case K::IntersectClipRect: target.intersectClipRect(v[0], v[1], v[2], v[3]); break;
        }
    }
}

void RecordingSurface::setMapMode(MapMode mode)
{
    mapMode_ = mode;
    add(RecordedOp::Kind::SetMapMode).v[0] = static_cast<Coord>(mode);
}

void RecordingSurface::setWindowOrg(Coord x, Coord y)
{
    RecordedOp& op = add(RecordedOp::Kind::SetWindowOrg);
    op.v[0] = x;
    op.v[1] = y;
}

void RecordingSurface::setWindowExt(Coord cx, Coord cy)
{
    RecordedOp& op = add(RecordedOp::Kind::SetWindowExt);
    op.v[0] = cx;
    op.v[1] = cy;
}

void RecordingSurface::setViewportOrg(Coord x, Coord y)
{
    RecordedOp& op = add(RecordedOp::Kind::SetViewportOrg);
    op.v[0] = x;
    op.v[1] = y;
}

void RecordingSurface::setViewportExt(Coord cx, Coord cy)
{
    RecordedOp& op = add(RecordedOp::Kind::SetViewportExt);
    op.v[0] = cx;
    op.v[1] = cy;
}

DeviceCaps RecordingSurface::deviceCaps() const
{
    DeviceCaps caps;
    caps.technology = TechMetafile;
    return caps;
}

void RecordingSurface::setPen(const Pen& pen)
{
    pen_ = pen;
    add(RecordedOp::Kind::SetPen).pen = pen;
}

void RecordingSurface::setBrush(const Brush& brush)
{
    brush_ = brush;
    add(RecordedOp::Kind::SetBrush).brush = brush;
}

void RecordingSurface::setFont(const FontRequest& font)
{
    font_ = font;
    add(RecordedOp::Kind::SetFont).font = font;
}

void RecordingSurface::rectangle(Coord left, Coord top, Coord right, Coord bottom)
{
    RecordedOp& op = add(RecordedOp::Kind::Rectangle);
    op.v[0] = left;
    op.v[1] = top;
    op.v[2] = right;
    op.v[3] = bottom;
}

void RecordingSurface::ellipse(Coord left, Coord top, Coord right, Coord bottom)
{
    RecordedOp& op = add(RecordedOp::Kind::Ellipse);
    op.v[0] = left;
    op.v[1] = top;
    op.v[2] = right;
    op.v[3] = bottom;
}

void RecordingSurface::polygon(const std::array<Point, 3>& points)
{
    RecordedOp& op = add(RecordedOp::Kind::Polygon);
    for (std::size_t i = 0; i < points.size(); ++i) {
        op.v[2 * i] = points[i].x;
        op.v[2 * i + 1] = points[i].y;
    }
}

void RecordingSurface::moveTo(Coord x, Coord y)
{
    RecordedOp& op = add(RecordedOp::Kind::MoveTo);
    op.v[0] = x;
    op.v[1] = y;
}

void RecordingSurface::lineTo(Coord x, Coord y)
{
    RecordedOp& op = add(RecordedOp::Kind::LineTo);
    op.v[0] = x;
    op.v[1] = y;
}

void RecordingSurface::setTextAlign(int align)
{
    textAlign_ = align;
    add(RecordedOp::Kind::SetTextAlign).v[0] = align;
}

void RecordingSurface::textOut(Coord x, Coord y, const QString& text)
{
    RecordedOp& op = add(RecordedOp::Kind::TextOut);
    op.v[0] = x;
    op.v[1] = y;
    op.text = text;
}

Size RecordingSurface::textExtent(const QString& text)
{
    return TextExtentWith(*measurer_, font_, text);
}

Coord RecordingSurface::tabbedTextExtent(const QString& text, Coord tab)
{
    return TabbedTextExtentWith(*measurer_, font_, text, tab);
}

void RecordingSurface::setBackgroundTransparent(bool transparent)
{
    transparent_ = transparent;
    add(RecordedOp::Kind::SetBackgroundTransparent).v[0] = transparent ? 1 : 0;
}

void RecordingSurface::setNotXor(bool on)
{
    add(RecordedOp::Kind::SetNotXor).v[0] = on ? 1 : 0;
}

void RecordingSurface::intersectClipRect(Coord left, Coord top, Coord right, Coord bottom)
{
    RecordedOp& op = add(RecordedOp::Kind::IntersectClipRect);
    op.v[0] = left;
    op.v[1] = top;
    op.v[2] = right;
    op.v[3] = bottom;
}

} // namespace pf
