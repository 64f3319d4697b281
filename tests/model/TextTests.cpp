#include "model/Blocks.h"
#include "model/Text.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using Kind = pf::RecordedOp::Kind;

std::vector<pf::RecordedOp> OpsOf(const pf::RecordingSurface& s, Kind kind)
{
    std::vector<pf::RecordedOp> out;
    for (const auto& op : s.ops())
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

TEST(FontToLogFont, ConvertsSizeStyleAndCharset)
{
    struct Case {
        FontRec rec;
        Coord height;
        int weight;
        std::uint8_t italic, underline, strike, charset;
    };
    const Case cases[] = {
        {{"Arial", 10, 0}, -35, 400, 0, 0, 0, 0},
        {{"Arial", 12, 0}, -42, 400, 0, 0, 0, 0},
        {{"Arial", 14, FontRec::Bold}, -49, 700, 0, 0, 0, 0},
        {{"Arial", 9, FontRec::Italic | FontRec::Underline | FontRec::StrikeOut}, -32, 400, 1, 1, 1, 0},
        {{"Symbol", 10, 0}, -35, 400, 0, 0, 0, 2},
        {{"symbol", 10, 0}, -35, 400, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rec.Name.toStdString() + " " + std::to_string(c.rec.Size));
        const pf::FontRequest f = FontToLogFont(c.rec);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(f.weight, c.weight);
        EXPECT_EQ(f.italic, c.italic);
        EXPECT_EQ(f.underline, c.underline);
        EXPECT_EQ(f.strikeOut, c.strike);
        EXPECT_EQ(f.charSet, c.charset);
        EXPECT_EQ(f.quality, 2);
        EXPECT_EQ(f.pitchAndFamily, 4);
    }
    // Face names are cut to what a font request can hold.
    EXPECT_EQ(FontToLogFont({QString(40, 'x'), 10, 0}).faceName.size(), 31);
    // Scaled heights round halves to even: -35 * 0.5 = -17.5 -> -18.
    EXPECT_EQ(ScaledFont({"Arial", 10, 0}, 0.5).height, -18);
    EXPECT_EQ(ScaledFont({"Arial", 10, 0}, 0.1).height, -4);
}

struct LineFixture : ::testing::Test {
    TestContext t;
    pf::RecordingSurface target{t.measurer};
    const FontRec font = DefaultFont();

    void Draw(const QString& text, Coord tab = 150, std::uint8_t align = 1)
    {
        target.setFont(FontToLogFont(font));
        DrawTextLine(target, 1000, 500, text, tab, align, font, 1.0);
    }
    std::vector<pf::RecordedOp> Texts() const { return OpsOf(target, Kind::TextOut); }
};

TEST_F(LineFixture, TabsAdvanceToTheNextStop)
{
    struct Case {
        QString text;
        Coord secondX;
    };
    const Case cases[] = {
        {"abc\tdef", 1150},               // 30 wide: next stop at 150
        {QString(15, 'a') + "\tz", 1300}, // exactly 150 wide: the stop after
        {QString(16, 'a') + "\tz", 1300}, // 160 wide
        {"\tz", 1150},                    // leading tab
        {"a\t\tz", 1300},                 // two tabs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        target.clear();
        Draw(c.text);
        const auto texts = Texts();
        ASSERT_GE(texts.size(), 1u);
        EXPECT_EQ(texts.back().v[0], c.secondX);
        EXPECT_EQ(texts.back().v[1], 500);
    }
}

TEST_F(LineFixture, AlignmentMeasuresWithTabsExpanded)
{
    // "ab\tcd": 20, stop at 150, +20 = 170 wide.
    struct Case {
        std::uint8_t align;
        Coord firstX;
    };
    for (const Case& c : {Case{1, 1000}, Case{0, 1000}, Case{3, 830}, Case{2, 915}}) {
        SCOPED_TRACE(int(c.align));
        target.clear();
        Draw("ab\tcd", 150, c.align);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].v[0], c.firstX);
        EXPECT_EQ(texts[1].v[0], c.firstX + 150);
    }
    // Text is always written from its left-top corner.
    const auto aligns = OpsOf(target, Kind::SetTextAlign);
    ASSERT_FALSE(aligns.empty());
    EXPECT_EQ(aligns.back().v[0], pf::TextAlign::LeftTop);
}

TEST_F(LineFixture, ArrowSequenceBecomesOneSymbolGlyph)
{
    Draw("ab<-cd");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "ab");
    EXPECT_EQ(texts[1].text, QString(QChar(0xAC)));
    EXPECT_EQ(texts[1].v[0], 1020);
    EXPECT_EQ(texts[2].text, "cd");
    EXPECT_EQ(texts[2].v[0], 1030);
    // The arrow in the symbol set, the rest in the element's own font.
    const auto fonts = OpsOf(target, Kind::SetFont);
    ASSERT_GE(fonts.size(), 3u);
    EXPECT_EQ(fonts[fonts.size() - 2].font.charSet, pf::SymbolCharset);
    EXPECT_EQ(fonts.back().font, FontToLogFont(font));

    for (const QString& plain : {QString("a<b"), QString("ab<"), QString("a-<")}) {
        target.clear();
        Draw(plain);
        const auto t2 = Texts();
        ASSERT_EQ(t2.size(), 1u) << plain.toStdString();
        EXPECT_EQ(t2[0].text, plain);
    }
}

TEST_F(LineFixture, OperatorSymbolsFollowTheSetting)
{
    struct Case {
        QString text;
        bool symbols;
        QStringList drawn;
    };
    const QString le(QChar(0xA3)), ge(QChar(0xB3)), ne(QChar(0xB9));
    const Case cases[] = {
        {"a<=b", false, {"a<=b"}},
        {"a<=b", true, {"a", le, "b"}},
        {"a>=b", true, {"a", ge, "b"}},
        {"a<>b", true, {"a", ne, "b"}},
        {"a!=b", true, {"a", ne, "b"}},
        {"x<-y<=z", false, {"x", QString(QChar(0xAC)), "y<=z"}},
        {"x<-y<=z", true, {"x", QString(QChar(0xAC)), "y", le, "z"}},
        {"a=<b>", true, {"a=<b>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + (c.symbols ? " on" : " off"));
        OperatorSymbols = c.symbols;
        target.clear();
        Draw(c.text);
        QStringList drawn;
        for (const auto& op : Texts())
            drawn << op.text;
        EXPECT_EQ(drawn, c.drawn);
    }
    OperatorSymbols = false;
}

TEST(CalcSize, OperatorSymbolsKeepTheMeasuredWidth)
{
    TestContext t;
    TBlock b;
    b.Lines = {"i <= n", "a <> b"};
    b.CalcSize();
    const Coord plain = b.TextWidth;
    OperatorSymbols = true;
    TBlock c;
    c.Lines = b.Lines;
    c.CalcSize();
    OperatorSymbols = false;
    EXPECT_EQ(c.TextWidth, plain);
}

TEST_F(LineFixture, PictureTargetMeasuresOnTheWindowCanvas)
{
    // A picture that cannot measure: its measurer always says 0.
    struct ZeroMeasurer : pf::TextMeasurer {
        double advance(const pf::FontRequest&, const QString&) override { return 0; }
        double ascent(const pf::FontRequest&) override { return 0; }
        double descent(const pf::FontRequest&) override { return 0; }
    } zero;
    pf::RecordingSurface picture(zero);
    DrawTextLine(picture, 1000, 0, "ab\tcd", 150, 3, font, 1.0);
    const auto texts = OpsOf(picture, Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].v[0], 830);
    EXPECT_EQ(texts[1].v[0], 980);
    // The canvas font is given back.
    EXPECT_EQ(t.canvas.font(), FontToLogFont(font));
}

TEST(CalcSize, MeasuresLinesWithMarginsAndTabs)
{
    TestContext t;
    TBlock b;
    EXPECT_EQ(b.LineHeight, kLineHeight);
    struct Case {
        QStringList lines;
        Coord height, width;
    };
    const Case cases[] = {
        {{}, 40 + kLineHeight, 100},
        {{""}, 40 + kLineHeight, 100},
        {{"abc"}, 40 + kLineHeight, 130},
        {{"a", "abcdefghij", "ab"}, 20 + 3 * kLineHeight + 40, 200},
        {{"a\tb"}, 40 + kLineHeight, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        b.Lines = c.lines;
        b.CalcSize();
        EXPECT_EQ(b.TextHeight, c.height);
        EXPECT_EQ(b.TextWidth, c.width);
    }
}

TEST(CalcSize, DoesNotDependOnTheZoom)
{
    TestContext t;
    TBlock b;
    b.Lines = {"Hallo\tWelt", "xyz"};
    b.CalcSize();
    const Coord w = b.TextWidth;
    for (double zoom : {0.1, 4.0}) {
        t.context.View.Zoom = zoom;
        b.CalcSize();
        EXPECT_EQ(b.TextWidth, w);
    }
}

TEST(DrawTextBlock, PlacesLinesByAlignment)
{
    TestContext t;
    TBlock b;
    b.Lines = {"ab", "cd"};
    b.CalcSize(); // TextHeight 10 + 80 + 40 = 130
    b.Left = 300;
    b.Top = 400;
    b.Width = 600;
    b.Height = 241;
    struct Case {
        std::uint8_t h, v;
        Coord x0, y0;
    };
    const Case cases[] = {
        {1, 1, 350, 420},
        {0, 0, 350, 420},
        {2, 2, 600 - 10, 400 + 55 + 20}, // (241 - 130) div 2 = 55
        {3, 3, 850 - 20, 400 + 111 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + "/" + std::to_string(c.v));
        b.HAlign = c.h;
        b.VAlign = c.v;
        pf::RecordingSurface s(t.measurer);
        DrawScale = 1.0;
        DrawTextBlock(b, s);
        const auto texts = OpsOf(s, Kind::TextOut);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].v[0], c.x0);
        EXPECT_EQ(texts[0].v[1], c.y0);
        EXPECT_EQ(texts[1].v[1], c.y0 + kLineHeight + LineSpacing);
    }
}

} // namespace

namespace {

TEST(CalcSize, MeasuresAgainUnderAnotherContext)
{
    struct WideMeasurer : pf::TextMeasurer {
        FakeMeasurer base;
        double advance(const pf::FontRequest& f, const QString& t) override { return 2 * base.advance(f, t); }
        double ascent(const pf::FontRequest& f) override { return base.ascent(f); }
        double descent(const pf::FontRequest& f) override { return base.descent(f); }
    };
    TestContext t;
    TBlock b;
    b.Lines = {"abc"};
    b.CalcSize();
    EXPECT_EQ(b.TextWidth, 130);

    WideMeasurer wide;
    pf::RecordingSurface canvas(wide);
    SurfaceMeasuringContext other(canvas);
    {
        ActiveContextGuard guard(other);
        b.CalcSize();
        EXPECT_EQ(b.TextWidth, 160);
    }
    b.CalcSize();
    EXPECT_EQ(b.TextWidth, 130);
}

} // namespace
