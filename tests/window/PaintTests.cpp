#include "WindowSupport.h"

#include "platform/QtSurface.h"

#include <QPicture>
#include <QScrollBar>

namespace {

struct Painting : WindowFixture {
    // A diagram much taller than the window.
    void FillDiagram(int blocks)
    {
        for (int i = 0; i < blocks; ++i) {
            auto e = CreateElement(ElementKind::Block);
            e->Lines = QStringList{QStringLiteral("Anweisung %1").arg(i), QStringLiteral("x := x + %1").arg(i)};
            Top().Append(std::move(e));
        }
        Top().Layout();
        Paint();
    }

    // Paints only the update rectangle into an image of the client area
    // that starts out red.
    QImage PaintOnly(const QRect& update)
    {
        QImage image(Client()->size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        w->PaintClient(painter, update);
        return image;
    }
};

// Elements outside the repainted area are left out, and what is repainted
// looks exactly as in a paint of the whole client area, at every zoom
// (thin lines cover whole pixels however few page units they are wide).
TEST_F(Painting, PartialPaintMatchesTheWholePaint)
{
    FillDiagram(120);
    struct Case {
        double zoom;
        int scroll;
        QRect update;
    };
    const Case cases[] = {
        {1.0, 0, QRect(0, 200, 640, 60)},
        {1.0, 700, QRect(100, 37, 300, 3)},
        {0.1, 0, QRect(0, 50, 640, 7)},
        {4.0, 3000, QRect(0, 0, 640, 1)},
        {4.0, 3000, QRect(30, 120, 40, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.scroll);
        w->SetZoom(c.zoom);
        Paint(); // the scroll ranges of this zoom
        w->verticalScrollBar()->setValue(c.scroll);
        const QImage whole = Paint();
        const QImage part = PaintOnly(c.update);
        EXPECT_EQ(part.copy(c.update), whole.copy(c.update));
        EXPECT_EQ(part.pixel(c.update.left(), c.update.bottom() + 1), qRgb(255, 0, 0)); // clipped
    }
}

// An outline reaches half its width beyond its element: a repaint just
// outside the diagram still draws it.
TEST_F(Painting, ThickOutlinesReachIntoARepaintNextToTheDiagram)
{
    for (const char* text : {"A", "B", "C"})
        AddBlock(text).BorderLineWidth = 80;
    const QImage whole = Paint();
    const TElement& last = Top().At(2);
    const QPoint below = w->DiagramToClient(pf::Point{last.Left + 20, last.Top + last.Height + 10});
    const QPoint left = w->DiagramToClient(pf::Point{last.Left - 20, last.Top + 20});
    for (const QRect& update : {QRect(0, below.y(), 600, 3), QRect(left.x() - 2, 0, 3, 400)}) {
        SCOPED_TRACE(testing::Message() << update.x() << "," << update.y());
        EXPECT_EQ(PaintOnly(update).copy(update), whole.copy(update));
    }
}

TEST_F(Painting, ElementsOutsideTheUpdateAreaAreNotDrawn)
{
    auto recordedSize = [&] {
        QPicture picture;
        QPainter painter(&picture);
        w->PaintClient(painter, Client()->rect());
        painter.end();
        return picture.size();
    };
    // The window shows the first few blocks either way.
    FillDiagram(20);
    const int small = recordedSize();
    FillDiagram(200);
    EXPECT_LT(recordedSize(), small + small / 5);

    // The visible box is the clip in the current mapping, with a little room
    // for lines thicker on the screen than in page units.
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    pf::QtSurface surface(painter, pf::QtSurface::DefaultScreenCaps());
    EXPECT_FALSE(surface.visibleBox().has_value());
    surface.setMapMode(pf::MapMode::Anisotropic);
    surface.setWindowExt(1000, 1000);
    surface.setViewportExt(100, 100); // ten units a pixel
    surface.intersectClipRect(200, 300, 400, 500);
    const std::optional<pf::Rect> box = surface.visibleBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(*box, (pf::Rect{170, 270, 430, 530}));
}

// On a screen of device pixel ratio 2 lines and text are drawn at the full
// resolution, not scaled up from half of it: black meets white between the
// two device pixels of one client pixel.
TEST_F(Painting, SharpAtDevicePixelRatioTwo)
{
    FillDiagram(10);
    const QImage image = Paint(*w, 2.0);
    ASSERT_EQ(image.width(), 2 * Client()->width());
    int oddEdges = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x < image.width(); x += 2)
            oddEdges += qGray(image.pixel(x - 1, y)) > 200 && qGray(image.pixel(x, y)) < 60;
    EXPECT_GT(oddEdges, 100);
}

// The dark pixels met from (x, y) stepping by (dx, dy): first the white
// inside, then the line.
int LineWidthFrom(const QImage& image, int x, int y, int dx, int dy)
{
    while (image.valid(x, y) && qGray(image.pixel(x, y)) >= 128) {
        x += dx;
        y += dy;
    }
    int width = 0;
    while (image.valid(x, y) && qGray(image.pixel(x, y)) < 128) {
        ++width;
        x += dx;
        y += dy;
    }
    return width;
}

// On the screen a pen covers a whole number of device pixels, the same on
// every edge of an outline, at least one.
TEST_F(Painting, EveryEdgeOfAnOutlineIsEquallyWideAtEveryZoomAndRatio)
{
    TDocument& doc = w->Document();
    doc.DiagramLeft = 0;
    doc.DiagramTop = 0;
    TElement& block = AddBlock(QString());
    block.Lines = QStringList(3, QString()); // tall, with nothing drawn inside
    Top().Layout();
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const double zoom : {0.25, 0.5, 1.0, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", ratio " << ratio);
            w->SetZoom(zoom);
            const QImage image = Paint(*w, ratio);
            const QPoint m = Middle(block) * ratio;
            const double devicePixels = block.BorderLineWidth * zoom / w->UnitsPerPixelX() * ratio;
            const int expected = std::max(1, static_cast<int>(std::lround(devicePixels)));
            EXPECT_EQ(LineWidthFrom(image, m.x(), m.y(), -1, 0), expected) << "left";
            EXPECT_EQ(LineWidthFrom(image, m.x(), m.y(), 1, 0), expected) << "right";
            EXPECT_EQ(LineWidthFrom(image, m.x(), m.y(), 0, -1), expected) << "top";
            EXPECT_EQ(LineWidthFrom(image, m.x(), m.y(), 0, 1), expected) << "bottom";
        }
    }
}

} // namespace
