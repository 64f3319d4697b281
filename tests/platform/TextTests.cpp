#include "SurfaceSupport.h"

#include "platform/QtFont.h"
#include "platform/RecordingSurface.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>

#include <gtest/gtest.h>

using namespace pf;

namespace {

const QString Liberation = QStringLiteral("Liberation Sans");
const QString Arial = QStringLiteral("Arial");

// Left bearing of the first and right bearing of the last glyph, logical
// units, from the glyph outlines (QFontMetricsF's bearings are whole pixels).
double OuterBearings(const FontRequest& f, const QString& text)
{
    const QtFontForm form = ToQtFontForm(f);
    const QString shown = ToDisplayText(f, text);
    const QFontMetricsF fm(form.font);
    QPainterPath first, last;
    first.addText(0, 0, form.font, shown.left(1));
    last.addText(0, 0, form.font, shown.right(1));
    const double right = fm.horizontalAdvance(shown.right(1)) - last.boundingRect().right();
    return (first.boundingRect().left() + right) * form.scale;
}

// ---- font resolution and metrics -------------------------------------------------------

TEST(FontTest, ArialResolvesToLiberationSansMetrics)
{
    TextMeasurer& m = FontMetricsMeasurer();
    const FontRequest arial = Font(Arial, -35);
    EXPECT_EQ(QFontInfo(ToQFont(arial)).family(), Liberation);
    EXPECT_EQ(m.advance(arial, QStringLiteral("Hallo Welt")), m.advance(Font(Liberation, -35), QStringLiteral("Hallo Welt")));
    // Liberation Sans: 2048 units per em, ascender 1854, descender 434.
    EXPECT_NEAR(m.ascent(arial), 35.0 * 1854 / 2048, 1.0 / 32);
    EXPECT_NEAR(m.descent(arial), 35.0 * 434 / 2048, 1.0 / 32);

    QtSurface s;
    s.setFont(arial);
    EXPECT_EQ(s.textExtent(QString::fromUtf8("Ä")).cy, 39);
    EXPECT_EQ(s.textExtent(QStringLiteral("Hallo Welt")).cx, 159);
}

TEST(FontTest, HeightSignSelectsEmOrCellHeight)
{
    TextMeasurer& m = FontMetricsMeasurer();
    const FontRequest cell = Font(Arial, 39);
    EXPECT_NEAR(m.ascent(cell) + m.descent(cell), 39.0, 0.05);
    EXPECT_NEAR(EmHeight(cell), 39.0 * 2048 / 2288, 0.01);
    EXPECT_EQ(EmHeight(Font(Arial, -35)), 35.0);

    // Metrics follow the height linearly (unhinted design metrics).
    const QString text = QStringLiteral("Wiederhole bis Ende");
    EXPECT_NEAR(m.advance(Font(Arial, -70), text), 2 * m.advance(Font(Arial, -35), text), 0.25);
    EXPECT_NEAR(m.advance(cell, text), m.advance(Font(Arial, -35), text) * EmHeight(cell) / 35.0, 0.25);
}

TEST(FontTest, StyleFieldsAreHonouredAndCachedApart)
{
    TextMeasurer& m = FontMetricsMeasurer();
    const QString text = QStringLiteral("Fallunterscheidung");
    FontRequest normal = Font(Arial, -30);
    FontRequest bold = normal;
    bold.weight = FwBold;
    const double wNormal = m.advance(normal, text);
    const double wBold = m.advance(bold, text);
    EXPECT_GT(wBold, wNormal);
    EXPECT_EQ(m.advance(normal, text), wNormal); // from the cache, same number

    FontRequest italic = normal;
    italic.italic = 1;
    italic.underline = 1;
    italic.strikeOut = 1;
    const QFont qf = ToQFont(italic);
    EXPECT_TRUE(qf.italic());
    EXPECT_TRUE(qf.underline());
    EXPECT_TRUE(qf.strikeOut());
    EXPECT_EQ(ToQFont(bold).weight(), QFont::Bold);
    EXPECT_EQ(qf.hintingPreference(), QFont::PreferNoHinting);
}

TEST(FontTest, SymbolArrowIsMeasuredAndDrawnAsOneGlyph)
{
    FontRequest symbol = Font(QStringLiteral("Symbol"), -35);
    symbol.charSet = SymbolCharset;
    const QString code(QChar(0xAC));
    const QString arrow(QChar(0x2190));

    EXPECT_EQ(ToDisplayText(symbol, code), arrow);
    // The comparison operators of the symbol set.
    EXPECT_EQ(ToDisplayText(symbol, QStringLiteral(u"\u00A3\u00B3\u00B9")), QStringLiteral(u"\u2264\u2265\u2260"));
    EXPECT_EQ(ToDisplayText(Font(Liberation, -35), code), code);
    EXPECT_EQ(QFontInfo(ToQFont(symbol)).family(), Liberation);
    EXPECT_TRUE(QFontMetricsF(ToQFont(symbol)).inFontUcs4(0x2190));

    TextMeasurer& m = FontMetricsMeasurer();
    EXPECT_GT(m.advance(symbol, code), 10.0);
    EXPECT_EQ(m.advance(symbol, code), m.advance(Font(Liberation, -35), arrow));

    const auto draw = [](const FontRequest& f, const QString& t) {
        Canvas cv(80, 60);
        cv.surface->setFont(f);
        cv.surface->textOut(10, 10, t);
        return cv.finish();
    };
    const QImage drawnSymbol = draw(symbol, code);
    EXPECT_EQ(drawnSymbol, draw(Font(Liberation, -35), arrow));
    EXPECT_NE(drawnSymbol, draw(Font(Liberation, -35), code)); // not the Latin-1 sign
    EXPECT_NEAR(InkBox(drawnSymbol).width(), m.advance(symbol, code) - OuterBearings(symbol, code), 2.0);
}

// ---- extents ------------------------------------------------------------------------

TEST(ExtentTest, TabbedExtentStops)
{
    FixedMeasurer m;
    RecordingSurface s(m); // every character 10 units wide
    struct Case {
        const char* text;
        Coord tab;
        Coord width;
    };
    const Case cases[] = {
        {"ab\tc", 40, 50},     // segment narrower than a tab: to the stop at 40
        {"abcd\tc", 40, 90},   // exactly one tab wide: on to the next stop
        {"abcdef\tc", 40, 90}, // wider than a tab: next stop after it
        {"\tx", 40, 50},
        {"a\t\tb", 40, 90},
        {"ab\tc", 0, 30},      // no tab width: tabs take no room
        {"abc", 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(s.tabbedTextExtent(QString::fromLatin1(c.text), c.tab), c.width);
    }

    QtSurface real;
    real.setFont(Font(Arial, -35));
    EXPECT_EQ(real.tabbedTextExtent(QStringLiteral("ab\tWelt"), 400),
              400 + real.textExtent(QStringLiteral("Welt")).cx);
}

TEST(ExtentTest, MeasurementDoesNotDependOnTheMapping)
{
    const QString text = QStringLiteral("Solange Zähler < 10");
    Canvas cv(100, 100);
    QtSurface& s = *cv.surface;
    s.setFont(Font(Arial, -35));
    const Size plain = s.textExtent(text);
    const Coord plainTabbed = s.tabbedTextExtent(text + QStringLiteral("\tx"), 150);

    const auto expectSame = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(s.textExtent(text), plain);
        EXPECT_EQ(s.tabbedTextExtent(text + QStringLiteral("\tx"), 150), plainTabbed);
    };
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowExt(100, 100);
    s.setViewportExt(37, 250);
    expectSame("anisotropic");
    s.setMapMode(MapMode::Isotropic);
    s.setWindowExt(1000, 1000);
    s.setViewportExt(3333, 3333);
    expectSame("isotropic");
    s.setMapMode(MapMode::Pixels);
    s.setWindowOrg(-400, 17);
    expectSame("pixels with origin");

    QtSurface measureOnly;
    measureOnly.setFont(Font(Arial, -35));
    EXPECT_EQ(measureOnly.textExtent(text), plain);
}

// ---- drawing text -------------------------------------------------------------------

TEST(TextDrawTest, DrawnWidthEqualsMeasuredWidthAtAnyScale)
{
    const QString text = QStringLiteral("Hier steht eine lange Zeile, die Schleife läuft bis zum Ende der Liste H");
    struct Case {
        Coord height;
        Coord viewportExt; // per 100 logical units
    };
    for (const Case c : {Case{-20, 50}, Case{-20, 100}, Case{-20, 250}, Case{23, 175}}) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " scale " << c.viewportExt / 100.0);
        const FontRequest f = Font(Arial, c.height);
        const double scale = c.viewportExt / 100.0;
        Canvas cv(1800, 120);
        QtSurface& s = *cv.surface;
        s.setMapMode(MapMode::Anisotropic);
        s.setWindowExt(100, 100);
        s.setViewportExt(c.viewportExt, c.viewportExt);
        s.setFont(f);
        s.textOut(4, 4, text);
        const Coord extent = s.textExtent(text).cx;
        const QRect ink = InkBox(cv.finish()); // ends the surface
        ASSERT_FALSE(ink.isNull());
        const double measured = FontMetricsMeasurer().advance(f, text);
        EXPECT_NEAR(ink.width(), (measured - OuterBearings(f, text)) * scale, 2.0);
        EXPECT_NEAR(extent, measured, 0.5);
    }
}

TEST(TextDrawTest, AlignmentReferencePoints)
{
    const FontRequest f = Font(Liberation, -40);
    const QString text = QStringLiteral("Hallo");
    TextMeasurer& m = FontMetricsMeasurer();
    const double adv = m.advance(f, text);
    const double cell = m.ascent(f) + m.descent(f);

    const auto inkAt = [&](int align, Coord x, Coord y) {
        Canvas cv(300, 200);
        cv.surface->setFont(f);
        cv.surface->setTextAlign(align);
        EXPECT_EQ(cv.surface->textAlign(), align);
        cv.surface->textOut(x, y, text);
        return InkBox(cv.finish());
    };

    // Left-top: the cell starts at the point, the baseline lies one ascent below.
    const QRect ref = inkAt(TextAlign::LeftTop, 100, 60);
    EXPECT_NEAR(ref.bottom() + 1, 60 + m.ascent(f), 1.0); // "Hallo" has no descenders
    EXPECT_NEAR(ref.left(), 100 + OuterBearings(f, QStringLiteral("H")) / 2, 1.0); // H is symmetric

    struct Case {
        int align;
        double dx; // point minus cell left
        double dy; // point minus cell top
    };
    for (const Case c : {Case{TextAlign::RightTop, adv, 0}, Case{TextAlign::CenterTop, adv / 2, 0},
                         Case{TextAlign::LeftBottom, 0, cell}, Case{TextAlign::RightBottom, adv, cell}}) {
        SCOPED_TRACE(c.align);
        const QRect ink = inkAt(c.align, 200, 120);
        EXPECT_NEAR(ink.left() - (200 - c.dx), ref.left() - 100, 1.0);
        EXPECT_NEAR(ink.top() - (120 - c.dy), ref.top() - 60, 1.0);
        EXPECT_NEAR(ink.width(), ref.width(), 1);
        EXPECT_NEAR(ink.height(), ref.height(), 1);
    }
}

TEST(TextDrawTest, OpaqueBackgroundFillsTheTextCell)
{
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        Canvas cv(300, 100, Qt::gray);
        QtSurface& s = *cv.surface;
        s.setFont(Font(Arial, -35));
        s.setBackgroundTransparent(transparent);
        const Size extent = s.textExtent(QStringLiteral("Hallo Welt"));
        s.textOut(10, 10, QStringLiteral("Hallo Welt"));
        const QImage& img = cv.finish();
        QRect white;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(255, 255, 255))
                    white |= QRect(x, y, 1, 1);
        if (transparent) {
            EXPECT_TRUE(white.isNull());
        } else {
            EXPECT_NEAR(white.left(), 10, 1);
            EXPECT_NEAR(white.top(), 10, 1);
            EXPECT_NEAR(white.width(), extent.cx, 1);
            EXPECT_NEAR(white.height(), extent.cy, 1);
        }
    }
}

} // namespace
