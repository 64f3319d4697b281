// Zooming the diagram window: by the wheel with Ctrl and by Ctrl+Plus and
// Ctrl+Minus in steps of 10 %, and to fit the sheet or the frame.
#include "DiagramWindow.h"

#include "ZoomLimits.h"
#include "platform/Rounding.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kWheelNotch = 120;      // angle delta of one notch of a mouse wheel
constexpr int kWheelLinePixels = 16;  // pixels scrolled per wheel line
constexpr int kSheetMarginUnits = 100; // 10 mm round the sheet, as the scroll range has it
constexpr int kFrameMarginUnits = 50;  // 5 mm round the frame when it is fitted

double ClampZoom(double zoom) { return std::clamp(zoom, MinZoomPercent / 100.0, MaxZoomPercent / 100.0); }

} // namespace

int TMDIChild::ZoomPercent() const { return pf::RoundHalfEven(Zoom * 100.0); }

void TMDIChild::ChangeZoom(double zoom)
{
    Zoom = zoom;
    fitCentre_.reset();
    UpdateScrollRanges();
    host_.ZoomChanged(*this);
}

void TMDIChild::ScrollPageTo(double pageX, double pageY, QPoint client)
{
    horizontalScrollBar()->setValue(pf::RoundHalfEven((pageX + 100) * Zoom / unitsPerPixelX_) - client.x());
    verticalScrollBar()->setValue(pf::RoundHalfEven((pageY + 100) * Zoom / unitsPerPixelY_) - client.y());
}

void TMDIChild::ZoomStep(int steps, QPoint anchor)
{
    if (steps == 0)
        return;
    const int now = ZoomPercent();
    // To the next multiple of 10 in the direction of the steps, then on by tens.
    const int base = steps > 0 ? now / 10 : (now + 9) / 10;
    const int target = std::clamp((base + steps) * 10, MinZoomPercent, MaxZoomPercent);
    if (target == now)
        return;
    const double pageX = (HorzScrollPos() + anchor.x()) * unitsPerPixelX_ / Zoom - 100;
    const double pageY = (VertScrollPos() + anchor.y()) * unitsPerPixelY_ / Zoom - 100;
    ChangeZoom(target / 100.0);
    ScrollPageTo(pageX, pageY, anchor);
    viewport()->update();
}

void TMDIChild::ZoomToFit(Fit fit)
{
    TDocument& doc = *doc_;
    const double sheetW = doc.PageWidthMM * 10.0 + 2 * kSheetMarginUnits;
    const double sheetH = doc.PageHeightMM * 10.0 + 2 * kSheetMarginUnits;
    // The part to fit and the page point that goes to the middle of the client area.
    double fitW = sheetW;
    double fitH = sheetH;
    double centreX = doc.PageWidthMM * 5.0;
    double centreY = doc.PageHeightMM * 5.0;
    switch (fit) {
    case Fit::SheetWidth:
        fitH = 0; // any height: the view stays where it is vertically
        centreY = (VertScrollPos() + ClientHeight() / 2.0) * unitsPerPixelY_ / Zoom - 100;
        break;
    case Fit::WholeSheet:
        break;
    case Fit::Frame:
        doc.LayoutPage();
        doc.CenterOnSheet();
        fitW = doc.DiagramWidth + 2.0 * kFrameMarginUnits;
        fitH = doc.DiagramHeight + 2.0 * kFrameMarginUnits;
        centreX = doc.DiagramLeft + doc.DiagramWidth / 2.0;
        centreY = doc.DiagramTop + doc.DiagramHeight / 2.0;
        break;
    }

    // The zoom for the client area as it will be: a scroll bar takes room
    // only where the sheet is larger than the client area at that zoom.
    const QSize full = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int width = full.width();
    int height = full.height();
    double zoom = Zoom;
    for (int pass = 0; pass < 3; ++pass) {
        // A little less than the pixels, so that rounding never makes the part wider.
        zoom = (width - 0.6) * unitsPerPixelX_ / fitW;
        if (fitH > 0)
            zoom = std::min(zoom, (height - 0.6) * unitsPerPixelY_ / fitH);
        zoom = ClampZoom(zoom);
        const bool horzBar = pf::RoundHalfEven(zoom * sheetW / unitsPerPixelX_) > width;
        const bool vertBar = pf::RoundHalfEven(zoom * sheetH / unitsPerPixelY_) > height;
        width = full.width() - (vertBar ? bar : 0);
        height = full.height() - (horzBar ? bar : 0);
    }

    ChangeZoom(zoom);
    fitCentre_ = QPointF(centreX, centreY);
    UpdateScrollRanges();
    // The scroll area shows and hides its bars a moment later; the client
    // area must have its new size before the view is centred in it.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    UpdateScrollRanges();
    ScrollPageTo(centreX, centreY, QPoint(ClientWidth() / 2, ClientHeight() / 2));
    viewport()->update();
}

void TMDIChild::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        if (MouseIsDown)
            return; // the press point is held in pixels of the zoom it happened at
        wheelZoomRest_ += angle.y() != 0 ? angle.y() : angle.x();
        const int steps = wheelZoomRest_ / kWheelNotch;
        wheelZoomRest_ -= steps * kWheelNotch;
        ZoomStep(steps, event->position().toPoint());
        return;
    }
    QPoint pixels = event->pixelDelta();
    if (pixels.isNull())
        pixels = angle * (QApplication::wheelScrollLines() * kWheelLinePixels) / kWheelNotch;
    int dx = -pixels.x();
    int dy = -pixels.y();
    if (event->modifiers() & Qt::ShiftModifier) {
        dx += dy;
        dy = 0;
    }
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}
