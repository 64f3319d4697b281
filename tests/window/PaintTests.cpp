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

} // namespace
