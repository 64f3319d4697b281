#include "RecordingSurface.h"

#include <algorithm>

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

RecordedOp& RecordingSurface::add(RecordedOp::Kind kind, std::initializer_list<Coord> values)
{
    RecordedOp& op = ops_.emplace_back();
    op.kind = kind;
    std::copy(values.begin(), values.end(), op.v);
    return op;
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
    add(RecordedOp::Kind::SetMapMode, {static_cast<Coord>(mode)});
}

void RecordingSurface::setWindowOrg(Coord x, Coord y)
{
    add(RecordedOp::Kind::SetWindowOrg, {x, y});
}

void RecordingSurface::setWindowExt(Coord cx, Coord cy)
{
    add(RecordedOp::Kind::SetWindowExt, {cx, cy});
}

void RecordingSurface::setViewportOrg(Coord x, Coord y)
{
    add(RecordedOp::Kind::SetViewportOrg, {x, y});
}

void RecordingSurface::setViewportExt(Coord cx, Coord cy)
{
    add(RecordedOp::Kind::SetViewportExt, {cx, cy});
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
    add(RecordedOp::Kind::Rectangle, {left, top, right, bottom});
}

void RecordingSurface::ellipse(Coord left, Coord top, Coord right, Coord bottom)
{
    add(RecordedOp::Kind::Ellipse, {left, top, right, bottom});
}

void RecordingSurface::polygon(const std::array<Point, 3>& points)
{
    add(RecordedOp::Kind::Polygon,
        {points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y});
}

void RecordingSurface::moveTo(Coord x, Coord y)
{
    add(RecordedOp::Kind::MoveTo, {x, y});
}

void RecordingSurface::lineTo(Coord x, Coord y)
{
    add(RecordedOp::Kind::LineTo, {x, y});
}

void RecordingSurface::setTextAlign(int align)
{
    textAlign_ = align;
    add(RecordedOp::Kind::SetTextAlign, {align});
}

void RecordingSurface::textOut(Coord x, Coord y, const QString& text)
{
    add(RecordedOp::Kind::TextOut, {x, y}).text = text;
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
    add(RecordedOp::Kind::SetBackgroundTransparent, {transparent ? 1 : 0});
}

void RecordingSurface::setNotXor(bool on)
{
    add(RecordedOp::Kind::SetNotXor, {on ? 1 : 0});
}

void RecordingSurface::intersectClipRect(Coord left, Coord top, Coord right, Coord bottom)
{
    add(RecordedOp::Kind::IntersectClipRect, {left, top, right, bottom});
}

} // namespace pf
