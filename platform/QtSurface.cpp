#include "QtSurface.h"

#include "TextMeasurer.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

QRectF BoxOf(Coord left, Coord top, Coord right, Coord bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

bool SupportsRasterOps(QPainter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->hasFeature(QPaintEngine::RasterOpModes);
}

} // namespace

QtSurface::QtSurface(QPainter& painter, const DeviceCaps& caps)
    : painter_(&painter)
    , caps_(caps)
    , base_(painter.worldTransform())
    , fontForm_(ToQtFontForm(font_))
{
    applyTransform();
    applyPen();
    applyBrush();
    applyBackground();
    painter_->setFont(fontForm_.font);
}

QtSurface::QtSurface()
    : caps_(DefaultScreenCaps())
    , fontForm_(ToQtFontForm(font_))
{
}

DeviceCaps QtSurface::CapsOf(const QPaintDevice& device, int technology)
{
    DeviceCaps caps;
    caps.horzSizeMM = device.widthMM();
    caps.vertSizeMM = device.heightMM();
    caps.horzRes = device.width();
    caps.vertRes = device.height();
    caps.technology = technology;
    return caps;
}

DeviceCaps QtSurface::DefaultScreenCaps()
{
    constexpr int width = 1920;
    constexpr int height = 1080;
    constexpr double dpi = 96.0;
    DeviceCaps caps;
    caps.horzRes = width;
    caps.vertRes = height;
    caps.horzSizeMM = static_cast<int>(std::lround(width * 25.4 / dpi));
    caps.vertSizeMM = static_cast<int>(std::lround(height * 25.4 / dpi));
    caps.technology = TechRasterDisplay;
    return caps;
}

// ---- mapping ---------------------------------------------------------------

QTransform QtSurface::mappingTransform() const
{
    const double sx = static_cast<double>(viewportExt_.cx) / windowExt_.cx;
    const double sy = static_cast<double>(viewportExt_.cy) / windowExt_.cy;
    return QTransform(sx, 0.0, 0.0, sy, viewportOrg_.x - windowOrg_.x * sx, viewportOrg_.y - windowOrg_.y * sy);
}

void QtSurface::applyTransform()
{
    visibleBoxKnown_ = false;
    if (painter_)
        painter_->setWorldTransform(mappingTransform() * base_);
    if (wholePixelPens_)
        applyPen(); // the pen's width in device pixels follows the mapping
}

void QtSurface::setMapMode(MapMode mode)
{
    if (mode == mapMode_)
        return;
    mapMode_ = mode;
    switch (mode) {
    case MapMode::Pixels:
        windowExt_ = Size{1, 1};
        viewportExt_ = Size{1, 1};
        break;
    case MapMode::Isotropic:
        // Starts out as tenths of a millimetre with y growing upwards, like
        // the other metric modes would.
        if (caps_.horzSizeMM > 0 && caps_.vertSizeMM > 0 && caps_.horzRes > 0 && caps_.vertRes > 0) {
            windowExt_ = Size{caps_.horzSizeMM * 10, caps_.vertSizeMM * 10};
            viewportExt_ = Size{caps_.horzRes, -caps_.vertRes};
        }
        break;
    case MapMode::Anisotropic:
        break; // keeps the extents it had
    }
    applyTransform();
}

void QtSurface::setWindowOrg(Coord x, Coord y)
{
    windowOrg_ = Point{x, y};
    applyTransform();
}

void QtSurface::setViewportOrg(Coord x, Coord y)
{
    viewportOrg_ = Point{x, y};
    applyTransform();
}

void QtSurface::setWindowExt(Coord cx, Coord cy)
{
    if (mapMode_ == MapMode::Pixels || cx == 0 || cy == 0)
        return;
    windowExt_ = Size{cx, cy};
    if (mapMode_ == MapMode::Isotropic)
        fixIsotropic();
    applyTransform();
}

void QtSurface::setViewportExt(Coord cx, Coord cy)
{
    if (mapMode_ == MapMode::Pixels || cx == 0 || cy == 0)
        return;
    viewportExt_ = Size{cx, cy};
    if (mapMode_ == MapMode::Isotropic)
        fixIsotropic();
    applyTransform();
}

// Shrinks the viewport extent in the direction where a logical unit would be
// longer, so that it is equally long (in millimetres) both ways. Signs stay.
void QtSurface::fixIsotropic()
{
    double mmPerPixelX = 1.0;
    double mmPerPixelY = 1.0;
    if (caps_.horzSizeMM > 0 && caps_.vertSizeMM > 0 && caps_.horzRes > 0 && caps_.vertRes > 0) {
        mmPerPixelX = static_cast<double>(caps_.horzSizeMM) / caps_.horzRes;
        mmPerPixelY = static_cast<double>(caps_.vertSizeMM) / caps_.vertRes;
    }
    const double xdim = std::fabs(viewportExt_.cx * mmPerPixelX / windowExt_.cx);
    const double ydim = std::fabs(viewportExt_.cy * mmPerPixelY / windowExt_.cy);
    if (xdim > ydim) {
        const Coord sign = viewportExt_.cx >= 0 ? 1 : -1;
        viewportExt_.cx = static_cast<Coord>(std::floor(viewportExt_.cx * (ydim / xdim) + 0.5));
        if (viewportExt_.cx == 0)
            viewportExt_.cx = sign;
    } else if (ydim > xdim) {
        const Coord sign = viewportExt_.cy >= 0 ? 1 : -1;
        viewportExt_.cy = static_cast<Coord>(std::floor(viewportExt_.cy * (xdim / ydim) + 0.5));
        if (viewportExt_.cy == 0)
            viewportExt_.cy = sign;
    }
}

// ---- pens, brushes, fonts --------------------------------------------------

void QtSurface::setPen(const Pen& pen)
{
    pen_ = pen;
    applyPen();
}

void QtSurface::applyPen()
{
    if (!painter_)
        return;
    QPen p(ToQColor(pen_.color));
    const bool dotted = pen_.style == PenStyle::Dotted;
    // Dotted lines of (at most) unit width are device dots, whatever the zoom.
    const bool cosmetic = pen_.width <= 0 || (dotted && pen_.width <= 1);
    p.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
    p.setCosmetic(cosmetic);
    double width = cosmetic ? 0.0 : static_cast<double>(pen_.width);
    if (wholePixelPens_ && !cosmetic) {
        const double perUnit = devicePixelsPerUnit();
        if (perUnit > 0.0)
            width = std::max(1.0, std::round(width * perUnit)) / perUnit;
    }
    p.setWidthF(width);
    // Hairlines leave out their last pixel (consecutive segments and NOT-XOR
    // lines do not touch a pixel twice); wide lines get square ends so that
    // separately drawn segments meet without a notch.
    p.setCapStyle(cosmetic || dotted ? Qt::FlatCap : Qt::SquareCap);
    p.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(p);
}

void QtSurface::setWholePixelPens(bool on)
{
    wholePixelPens_ = on;
    applyPen();
}

double QtSurface::devicePixelsPerUnit() const
{
    const QTransform t = mappingTransform() * base_;
    const QPaintDevice* device = painter_->device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    return std::hypot(t.m11(), t.m12()) * ratio;
}

void QtSurface::setBrush(const Brush& brush)
{
    brush_ = brush;
    applyBrush();
}

void QtSurface::applyBrush()
{
    if (!painter_)
        return;
    if (brush_.style == BrushStyle::Hollow)
        painter_->setBrush(Qt::NoBrush);
    else
        painter_->setBrush(QBrush(ToQColor(brush_.color)));
}

void QtSurface::setFont(const FontRequest& font)
{
    if (font == font_)
        return;
    font_ = font;
    fontForm_ = ToQtFontForm(font_);
    if (painter_)
        painter_->setFont(fontForm_.font);
}

// ---- shapes ------------------------------------------------------------------

void QtSurface::rectangle(Coord left, Coord top, Coord right, Coord bottom)
{
    if (painter_)
        painter_->drawRect(BoxOf(left, top, right, bottom));
}

void QtSurface::ellipse(Coord left, Coord top, Coord right, Coord bottom)
{
    if (painter_)
        painter_->drawEllipse(BoxOf(left, top, right, bottom));
}

void QtSurface::polygon(const std::array<Point, 3>& points)
{
    if (!painter_)
        return;
    QPointF pts[3];
    for (std::size_t i = 0; i < points.size(); ++i)
        pts[i] = QPointF(points[i].x, points[i].y);
    // A triangle's corners are acute: mitred, they would reach far beyond
    // the corner (out of the element that draws it); bevelled they stay
    // within half the pen's width.
    const QPen mitred = painter_->pen();
    QPen bevelled = mitred;
    bevelled.setJoinStyle(Qt::BevelJoin);
    painter_->setPen(bevelled);
    painter_->drawPolygon(pts, 3, Qt::OddEvenFill);
    painter_->setPen(mitred);
}

void QtSurface::moveTo(Coord x, Coord y)
{
    current_ = Point{x, y};
}

void QtSurface::lineTo(Coord x, Coord y)
{
    if (painter_)
        painter_->drawLine(QPointF(current_.x, current_.y), QPointF(x, y));
    current_ = Point{x, y};
}

// ---- text --------------------------------------------------------------------

void QtSurface::setTextAlign(int align)
{
    textAlign_ = align;
}

void QtSurface::textOut(Coord x, Coord y, const QString& text)
{
    if (!painter_ || text.isEmpty())
        return;
    TextMeasurer& m = FontMetricsMeasurer();
    double left = x;
    switch (textAlign_ & 6) {
    case 2: left = x - m.advance(font_, text); break;       // right
    case 6: left = x - m.advance(font_, text) / 2; break;   // centre
    default: break;                                         // left
    }
    double baseline = y;
    switch (textAlign_ & 24) {
    case 0: baseline = y + m.ascent(font_); break;   // top of the cell
    case 8: baseline = y - m.descent(font_); break;  // bottom of the cell
    default: break;                                  // baseline
    }

    // The glyphs are laid out in the Qt font's pixel size and scaled to the
    // exact em height, exactly as the measurer does.
    const double s = fontForm_.scale;
    painter_->setWorldTransform(QTransform(s, 0.0, 0.0, s, left, baseline) * mappingTransform() * base_);
    const QPen linePen = painter_->pen();
    painter_->setPen(QPen(Qt::black)); // text is always black
    if (notXor_ && SupportsRasterOps(*painter_))
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver); // text is not XORed
    painter_->drawText(QPointF(0.0, 0.0), ToDisplayText(font_, text));
    if (notXor_ && SupportsRasterOps(*painter_))
        painter_->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter_->setPen(linePen);
    painter_->setWorldTransform(mappingTransform() * base_); // the mapping as it was
}

Size QtSurface::textExtent(const QString& text)
{
    return TextExtentWith(FontMetricsMeasurer(), font_, text);
}

Coord QtSurface::tabbedTextExtent(const QString& text, Coord tab)
{
    return TabbedTextExtentWith(FontMetricsMeasurer(), font_, text, tab);
}

// ---- modes -------------------------------------------------------------------

void QtSurface::setBackgroundTransparent(bool transparent)
{
    transparent_ = transparent;
    applyBackground();
}

void QtSurface::applyBackground()
{
    if (!painter_)
        return;
    painter_->setBackground(QBrush(Qt::white));
    painter_->setBackgroundMode(transparent_ ? Qt::TransparentMode : Qt::OpaqueMode);
}

void QtSurface::setNotXor(bool on)
{
    if (on == notXor_)
        return;
    notXor_ = on;
    if (!painter_ || !SupportsRasterOps(*painter_))
        return;
    if (on) {
        // Anti-aliased edges would not cancel out when drawn twice.
        antialiasBeforeNotXor_ = painter_->testRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    } else {
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_->setRenderHint(QPainter::Antialiasing, antialiasBeforeNotXor_);
    }
}

void QtSurface::intersectClipRect(Coord left, Coord top, Coord right, Coord bottom)
{
    visibleBoxKnown_ = false;
    if (painter_)
        painter_->setClipRect(BoxOf(left, top, right, bottom), Qt::IntersectClip);
}

std::optional<Rect> QtSurface::visibleBox() const
{
    if (!visibleBoxKnown_) {
        visibleBox_ = computeVisibleBox();
        visibleBoxKnown_ = true;
    }
    return visibleBox_;
}

std::optional<Rect> QtSurface::computeVisibleBox() const
{
    if (!painter_ || !painter_->hasClipping())
        return std::nullopt;
    const QRectF clip = painter_->clipBoundingRect(); // logical, in the current mapping
    if (clip.isEmpty())
        return Rect{1, 1, 0, 0}; // nothing can be drawn
    // A line is at least a device pixel wide however thin it is in logical
    // units, and its ends and antialiased edges reach a little further.
    constexpr double kSlackPixels = 3.0;
    const QTransform toDevice = mappingTransform() * base_;
    bool invertible = false;
    const QTransform toLogical = toDevice.inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    const QRectF device =
        toDevice.mapRect(clip).adjusted(-kSlackPixels, -kSlackPixels, kSlackPixels, kSlackPixels);
    const QRectF box = toLogical.mapRect(device);
    static constexpr double kLimit = 1.0e9; // well inside Coord
    auto clamp = [](double v) { return static_cast<Coord>(std::clamp(v, -kLimit, kLimit)); };
    return Rect{clamp(std::floor(box.left())), clamp(std::floor(box.top())), clamp(std::ceil(box.right())),
                clamp(std::ceil(box.bottom()))};
}

} // namespace pf
