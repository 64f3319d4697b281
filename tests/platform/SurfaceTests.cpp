#include "SurfaceSupport.h"

#include "platform/RecordingSurface.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace pf;

namespace {

// ---- mapping -------------------------------------------------------------------

struct MappingCase {
    const char* name;
    DeviceCaps caps;
    std::function<void(Surface&)> setup;
    Point logical;
    QPointF device;
};

DeviceCaps SquareCaps() { return DeviceCaps{100, 100, 1000, 1000, TechRasterDisplay}; }

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class MappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MappingTest, MapsLogicalToDevice)
{
    const MappingCase& c = GetParam();
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter painter(&img);
    painter.translate(7, 3); // a base transform the surface must keep
    QtSurface s(painter, c.caps);
    c.setup(s);

    const QPointF mapped = s.mappingTransform().map(QPointF(c.logical.x, c.logical.y));
    EXPECT_NEAR(mapped.x(), c.device.x(), 1e-9);
    EXPECT_NEAR(mapped.y(), c.device.y(), 1e-9);
    const QPointF onPainter = painter.worldTransform().map(QPointF(c.logical.x, c.logical.y));
    EXPECT_NEAR(onPainter.x(), c.device.x() + 7, 1e-9);
    EXPECT_NEAR(onPainter.y(), c.device.y() + 3, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MappingTest,
    ::testing::Values(
        MappingCase{"PixelsOrigins", SquareCaps(),
                    [](Surface& s) {
                        s.setWindowOrg(10, 20);
                        s.setViewportOrg(5, 6);
                        s.setWindowExt(50, 50); // no effect in the pixel mode
                        s.setViewportExt(10, 10);
                    },
                    {11, 22}, {6, 8}},
        MappingCase{"PixelsResetsExtents", SquareCaps(),
                    [](Surface& s) {
                        s.setMapMode(MapMode::Anisotropic);
                        s.setWindowExt(10, 10);
                        s.setViewportExt(30, 30);
                        s.setMapMode(MapMode::Pixels);
                    },
                    {4, 5}, {4, 5}},
        MappingCase{"AnisotropicFormula", SquareCaps(),
                    [](Surface& s) {
                        s.setMapMode(MapMode::Anisotropic);
                        s.setWindowOrg(100, 200);
                        s.setWindowExt(1000, 500);
                        s.setViewportOrg(10, 300);
                        s.setViewportExt(200, -100);
                    },
                    {600, 450}, {10 + 500 * 0.2, 300 - 250 * 0.2}},
        MappingCase{"IsotropicShrinksX", SquareCaps(),
                    [](Surface& s) {
                        s.setMapMode(MapMode::Isotropic);
                        s.setWindowExt(1000, 1000);
                        s.setViewportExt(400, 200);
                    },
                    {1000, 1000}, {200, 200}},
        MappingCase{"IsotropicShrinksYKeepingSign", SquareCaps(),
                    [](Surface& s) {
                        s.setMapMode(MapMode::Isotropic);
                        s.setWindowExt(1000, 1000);
                        s.setViewportExt(100, -400);
                    },
                    {1000, 1000}, {100, -100}},
        MappingCase{"IsotropicKeepsNegativeX", SquareCaps(),
                    [](Surface& s) {
                        s.setMapMode(MapMode::Isotropic);
                        s.setWindowExt(100, 200);
                        s.setViewportExt(-300, 300);
                    },
                    {100, 200}, {-150, 300}},
        // Pixels twice as wide as high: a logical unit needs half as many in x.
        MappingCase{"IsotropicNonSquarePixels", DeviceCaps{200, 100, 1000, 1000, TechRasterPrinter},
                    [](Surface& s) {
                        s.setMapMode(MapMode::Isotropic);
                        s.setWindowExt(100, 100);
                        s.setViewportExt(100, 100);
                    },
                    {100, 100}, {50, 100}},
        // Without extents of its own the isotropic mode is tenths of a millimetre, y up.
        MappingCase{"IsotropicDefaultExtents", SquareCaps(),
                    [](Surface& s) { s.setMapMode(MapMode::Isotropic); },
                    {1000, 1000}, {1000, -1000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MappingTest, ZeroExtentsAreIgnored)
{
    QtSurface s;
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowExt(10, 20);
    s.setViewportExt(30, 40);
    s.setWindowExt(0, 5);
    s.setViewportExt(7, 0);
    EXPECT_EQ(s.windowExt(), (Size{10, 20}));
    EXPECT_EQ(s.effectiveViewportExt(), (Size{30, 40}));
}

// ---- capabilities ----------------------------------------------------------------

TEST(DeviceCapsTest, OfDevicesAndMeasureOnlySurface)
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    const DeviceCaps caps = QtSurface::CapsOf(img, TechRasterPrinter);
    EXPECT_EQ(caps.horzRes, 800);
    EXPECT_EQ(caps.vertRes, 600);
    EXPECT_NEAR(caps.horzSizeMM, 800 / 3.78, 1.0);
    EXPECT_NEAR(caps.vertSizeMM, 600 / 3.78, 1.0);
    EXPECT_EQ(caps.technology, TechRasterPrinter);

    QtSurface measureOnly;
    const DeviceCaps screen = measureOnly.deviceCaps();
    EXPECT_EQ(screen.horzRes, 1920);
    EXPECT_EQ(screen.vertRes, 1080);
    EXPECT_EQ(screen.horzSizeMM, 508);
    EXPECT_EQ(screen.vertSizeMM, 286);
    EXPECT_FALSE(measureOnly.isPictureRecording());
    // Drawing without a painter is harmless.
    measureOnly.rectangle(0, 0, 10, 10);
    measureOnly.textOut(0, 0, QStringLiteral("x"));
    measureOnly.setNotXor(true);
    measureOnly.intersectClipRect(0, 0, 1, 1);
}

// ---- pens, brushes, clipping, raster operations -----------------------------------------

int DarkRunInColumn(const QImage& img, int x)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += IsInk(img.pixel(x, y)) ? 1 : 0;
    return n;
}

TEST(PenTest, WidthIsLogicalExceptZero)
{
    struct Case {
        Coord width;
        int expectedPixels;
    };
    for (const Case c : {Case{0, 1}, Case{1, 4}, Case{2, 8}, Case{5, 20}}) {
        SCOPED_TRACE(c.width);
        Canvas cv(200, 100);
        QtSurface& s = *cv.surface;
        s.setMapMode(MapMode::Anisotropic);
        s.setWindowExt(100, 100);
        s.setViewportExt(400, 400); // 4 pixels per unit
        s.setPen(Pen{PenStyle::Solid, c.width, Black});
        s.moveTo(5, 12);
        s.lineTo(40, 12);
        EXPECT_EQ(DarkRunInColumn(cv.finish(), 80), c.expectedPixels);
    }
}

TEST(PenTest, RectangleIsOutlinedAndFilled)
{
    Canvas cv(60, 60);
    QtSurface& s = *cv.surface;
    s.setPen(Pen{PenStyle::Solid, 0, Black});
    s.setBrush(Brush::SolidOf(Yellow));
    s.rectangle(10, 10, 50, 40);
    s.setBrush(Brush::HollowBrush());
    s.rectangle(5, 45, 20, 55);
    const QImage& img = cv.finish();
    EXPECT_EQ(img.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(30, 25), qRgb(255, 255, 0));
    EXPECT_EQ(img.pixel(12, 50), qRgb(255, 255, 255)); // hollow inside
    EXPECT_EQ(img.pixel(5, 50), qRgb(0, 0, 0));
}

TEST(PenTest, DottedLineGapsFollowBackgroundMode)
{
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        Canvas cv(100, 20, Qt::gray);
        QtSurface& s = *cv.surface;
        s.setBackgroundTransparent(transparent);
        EXPECT_EQ(s.backgroundTransparent(), transparent);
        s.setPen(Pen{PenStyle::Dotted, 0, Black});
        s.moveTo(0, 10);
        s.lineTo(100, 10);
        const QImage& img = cv.finish();
        int black = 0, white = 0, grey = 0;
        for (int x = 0; x < 90; ++x) {
            const QRgb c = img.pixel(x, 10);
            black += c == qRgb(0, 0, 0);
            white += c == qRgb(255, 255, 255);
            grey += c == QColor(Qt::gray).rgb();
        }
        EXPECT_GT(black, 20);
        EXPECT_GT(transparent ? grey : white, 40);
        EXPECT_EQ(transparent ? white : grey, 0);
    }
}

TEST(ClipTest, IntersectsInLogicalCoordinates)
{
    Canvas cv(200, 200);
    QtSurface& s = *cv.surface;
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowExt(1, 1);
    s.setViewportExt(2, 2);
    s.intersectClipRect(10, 10, 60, 60);
    s.intersectClipRect(20, 0, 100, 50); // narrows to 20..60 x 10..50
    s.setPen(Pen{PenStyle::Solid, 0, Black});
    s.setBrush(Brush::SolidOf(Black));
    s.rectangle(0, 0, 100, 100);
    const QImage& img = cv.finish();
    EXPECT_EQ(InkBox(img), QRect(QPoint(40, 20), QPoint(119, 99)));
}

TEST(NotXorTest, DrawingTwiceRestoresTheImage)
{
    Canvas cv(120, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            cv.image.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));
    const QImage before = cv.image.copy();
    const auto draw = [&cv] {
        QtSurface& s = *cv.surface;
        s.setNotXor(true);
        s.setPen(Pen{PenStyle::Solid, 0, Black});
        s.moveTo(5, 5);
        s.lineTo(100, 60);
        s.lineTo(20, 110);
        s.setPen(Pen{PenStyle::Solid, 3, Black});
        s.setBrush(Brush::HollowBrush());
        s.rectangle(30, 30, 90, 80);
    };
    draw();
    cv.painter->end();
    EXPECT_NE(cv.image, before);
    cv.painter->begin(&cv.image);
    cv.surface = std::make_unique<QtSurface>(*cv.painter, QtSurface::CapsOf(cv.image, TechRasterDisplay));
    draw();
    EXPECT_EQ(cv.finish(), before);
}

// ---- recording ---------------------------------------------------------------------

void DrawEverything(Surface& s)
{
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowOrg(-5, -5);
    s.setWindowExt(100, 100);
    s.setViewportOrg(2, 3);
    s.setViewportExt(150, 150);
    s.setPen(Pen{PenStyle::Dotted, 0, Grey});
    s.setBrush(Brush::SolidOf(Yellow));
    s.setFont(Font(QStringLiteral("Arial"), -12));
    s.setBackgroundTransparent(true);
    s.rectangle(0, 0, 60, 30);
    s.ellipse(10, 40, 50, 70);
    s.setPen(Pen{PenStyle::Solid, 2, Black});
    s.polygon({Point{70, 10}, Point{90, 40}, Point{65, 40}});
    s.moveTo(0, 80);
    s.lineTo(90, 80);
    s.setTextAlign(TextAlign::CenterTop);
    s.textOut(40, 5, QStringLiteral("Schleife"));
    s.intersectClipRect(0, 0, 80, 100);
    s.setNotXor(true);
    s.lineTo(0, 90);
    s.setNotXor(false);
}

void ExpectSameOps(const std::vector<RecordedOp>& a, const std::vector<RecordedOp>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].kind, b[i].kind);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(a[i].v[k], b[i].v[k]);
        EXPECT_EQ(a[i].pen, b[i].pen);
        EXPECT_EQ(a[i].brush, b[i].brush);
        EXPECT_EQ(a[i].font, b[i].font);
        EXPECT_EQ(a[i].text, b[i].text);
    }
}

TEST(RecordingTest, ReplayReproducesTheOpsAndTheDrawing)
{
    FixedMeasurer m;
    RecordingSurface rec(m);
    DrawEverything(rec);
    ASSERT_FALSE(rec.ops().empty());
    EXPECT_EQ(rec.ops().front().kind, RecordedOp::Kind::SetMapMode);
    EXPECT_EQ(rec.ops().back().kind, RecordedOp::Kind::SetNotXor);

    RecordingSurface copy(m);
    rec.replay(copy);
    ExpectSameOps(rec.ops(), copy.ops());

    Canvas direct(160, 160);
    DrawEverything(*direct.surface);
    Canvas replayed(160, 160);
    rec.replay(*replayed.surface);
    EXPECT_EQ(direct.finish(), replayed.finish());
    EXPECT_NE(InkBox(direct.image), QRect());

    rec.clear();
    EXPECT_TRUE(rec.ops().empty());
}

TEST(RecordingTest, KeepsStateAndMeasuresWithItsMeasurer)
{
    FixedMeasurer m;
    RecordingSurface rec(m);
    EXPECT_TRUE(rec.isPictureRecording());
    EXPECT_EQ(rec.deviceCaps().horzRes, 0);
    EXPECT_EQ(rec.deviceCaps().horzSizeMM, 0);

    const Pen pen{PenStyle::Dotted, 3, Grey};
    rec.setPen(pen);
    rec.setBrush(Brush::HollowBrush());
    rec.setFont(Font(QStringLiteral("Arial"), -20));
    rec.setTextAlign(TextAlign::RightBottom);
    rec.setMapMode(MapMode::Isotropic);
    rec.setBackgroundTransparent(true);
    EXPECT_EQ(rec.pen(), pen);
    EXPECT_EQ(rec.brush(), Brush::HollowBrush());
    EXPECT_EQ(rec.font().height, -20);
    EXPECT_EQ(rec.textAlign(), TextAlign::RightBottom);
    EXPECT_EQ(rec.mapMode(), MapMode::Isotropic);
    EXPECT_TRUE(rec.backgroundTransparent());
    EXPECT_EQ(rec.textExtent(QStringLiteral("abc")), (Size{30, 10}));

    // The default recording measures with the installed fonts like a screen does.
    RecordingSurface real;
    QtSurface screen;
    real.setFont(Font(QStringLiteral("Arial"), -35));
    screen.setFont(Font(QStringLiteral("Arial"), -35));
    EXPECT_EQ(real.textExtent(QStringLiteral("Hallo Welt")), screen.textExtent(QStringLiteral("Hallo Welt")));
}

// ---- vector devices ------------------------------------------------------------------

TEST(VectorDeviceTest, SvgAndPdfPaintersAcceptTheSurface)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString svgPath = dir.filePath(QStringLiteral("a.svg"));
    {
        QSvgGenerator svg;
        svg.setFileName(svgPath);
        svg.setSize(QSize(400, 300));
        svg.setViewBox(QRect(0, 0, 400, 300));
        QPainter p(&svg);
        QtSurface s(p, QtSurface::CapsOf(svg, TechMetafile));
        DrawEverything(s);
    }
    const QString pdfPath = dir.filePath(QStringLiteral("a.pdf"));
    {
        QPdfWriter pdf(pdfPath);
        QPainter p(&pdf);
        QtSurface s(p, QtSurface::CapsOf(pdf, TechRasterPrinter));
        DrawEverything(s);
    }
    QFile svgFile(svgPath);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svgFile.readAll().contains("<svg"));
    QFile pdfFile(pdfPath);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    const QByteArray pdfData = pdfFile.readAll();
    EXPECT_TRUE(pdfData.startsWith("%PDF"));
    EXPECT_GT(pdfData.size(), 1000);
}

} // namespace
