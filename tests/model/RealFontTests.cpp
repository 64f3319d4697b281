#include "model/Blocks.h"
#include "model/MeasuringContext.h"
#include "model/Text.h"
#include "platform/QtSurface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Columns of the image that hold ink.
std::pair<int, int> InkedColumns(const QImage& img)
{
    int minX = img.width(), maxX = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 160) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    return {minX, maxX};
}

TEST(RealFonts, SizesDoNotChangeWithTheZoom)
{
    SurfaceMeasuringContext ctx;
    ActiveContextGuard guard(ctx);
    // Arial is Liberation Sans here: a 10-point line is about 39 units high.
    EXPECT_GE(ctx.BlockLineHeight(), 38);
    EXPECT_LE(ctx.BlockLineHeight(), 41);

    TBlock b;
    b.Lines = {"Hallo Welt", "x := x + 1\ty", QString::fromUtf8("Größe <- Maß")};
    b.CalcSize();
    const Coord w = b.TextWidth;
    const Coord h = b.TextHeight;
    EXPECT_GT(w, 200);
    for (double zoom : {0.1, 1.0, 4.0}) {
        ctx.View.Zoom = zoom;
        TBlock other;
        other.Lines = b.Lines;
        other.CalcSize();
        EXPECT_EQ(other.LineHeight, b.LineHeight) << zoom;
        EXPECT_EQ(other.TextWidth, w) << zoom;
        EXPECT_EQ(other.TextHeight, h) << zoom;
    }
}

TEST(RealFonts, DrawnLineIsAsWideAsMeasured)
{
    SurfaceMeasuringContext ctx;
    ActiveContextGuard guard(ctx);
    const FontRec rec = DefaultFont(12);
    const QString text = QStringLiteral("Solange Zähler < 100 wiederhole");

    pf::Surface& m = ctx.MappedCanvas();
    m.setFont(FontToLogFont(rec));
    const Coord measured = m.tabbedTextExtent(text, TabWidth);

    for (double pixelsPerUnit : {0.25, 1.0, 2.5}) {
        SCOPED_TRACE(pixelsPerUnit);
        QImage img(int(measured * pixelsPerUnit) + 200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            pf::QtSurface s(p, pf::QtSurface::CapsOf(img, pf::TechRasterDisplay));
            s.setMapMode(pf::MapMode::Anisotropic);
            s.setWindowExt(1000, 1000);
            s.setViewportExt(int(1000 * pixelsPerUnit), int(1000 * pixelsPerUnit));
            s.setFont(FontToLogFont(rec));
            DrawTextLine(s, Coord(40 / pixelsPerUnit), 10, text, TabWidth, 1, rec, 1.0);
        }
        const auto [minX, maxX] = InkedColumns(img);
        ASSERT_LT(minX, maxX);
        const double inked = (maxX - minX + 1) / pixelsPerUnit;
        // Side bearings of the first and last glyph make up the difference.
        EXPECT_NEAR(inked, measured, 4.0 + 2.0 / pixelsPerUnit);
    }
}

} // namespace
