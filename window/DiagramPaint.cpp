// Painting of the diagram window: the sheet and the page content through the
// view mapping, and the rubber band on top, which belongs to the screen only.
#include "DiagramWindow.h"

#include "platform/QtSurface.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Clears a flag when the scope ends, however it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

void TMDIChild::PaintClient(QPainter& painter, const QRect& updateRect)
{
    if (Painting)
        return; // a paint caused by this paint
    const FlagScope painting(Painting);

    painter.save();
    painter.setClipRect(updateRect, Qt::IntersectClip);
    painter.fillRect(updateRect, Qt::white);

    TDocument& doc = *doc_;
    doc.LayoutPage();
    doc.LayoutPage();
    UpdateScrollRanges();
    pf::QtSurface surface(painter, screenCaps_);
    surface.setWholePixelPens(true);
    SetViewMapping(surface);
    doc.DrawSheet(surface);
    doc.CenterOnSheet();
    SetViewMapping(surface);
    doc.DrawPageContent(surface);

    painter.restore();
}

void TMDIChild::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    PaintClient(painter, event->rect());
    PaintOverflowMark(painter);
    if (RubberBandShown)
        PaintRubberBand(painter);
    PaintDropMarker(painter);

    const bool overflow = doc_->Overflow().Any();
    if (overflow != SheetOverflowShown) {
        SheetOverflowShown = overflow;
        host_.SheetOverflowChanged(*this);
    }
}

void TMDIChild::PaintOverflowMark(QPainter& painter) const
{
    // The edges of the sheet that cut the diagram off, in red on top of the
    // sheet's grey border: only the screen shows them.
    const SheetOverflow o = doc_->Overflow();
    if (!o.Any())
        return;
    const QPoint topLeft = PageToClient(0, 0);
    const QPoint bottomRight = PageToClient(doc_->PageWidthMM * 10, doc_->PageHeightMM * 10);
    painter.save();
    painter.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::FlatCap));
    if (o.left)
        painter.drawLine(topLeft.x(), topLeft.y(), topLeft.x(), bottomRight.y());
    if (o.right)
        painter.drawLine(bottomRight.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
    if (o.top)
        painter.drawLine(topLeft.x(), topLeft.y(), bottomRight.x(), topLeft.y());
    if (o.bottom)
        painter.drawLine(topLeft.x(), bottomRight.y(), bottomRight.x(), bottomRight.y());
    painter.restore();
}

void TMDIChild::PaintRubberBand(QPainter& painter) const
{
    // A dotted black outline one pixel wide, from the press point (moved by
    // any scrolling since) to the pointer.
    const QPoint a(DownPoint.x + DownScrollX - HorzScrollPos(), DownPoint.y + DownScrollY - VertScrollPos());
    const QPoint m(MovePoint.x, MovePoint.y);
    const QPoint outline[] = {a, QPoint(m.x(), a.y()), m, QPoint(a.x(), m.y()), a};
    painter.save();
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(outline, 5);
    painter.restore();
}
