#include "model/Document.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

// Under the test context the title font ("Arial" 14 pt bold, height -49) is
// 14 units per character and 54 high (also for an empty title); the comment
// font ("Arial" 10 pt, height -35) is 10 units per character and 40 high.

namespace {

std::unique_ptr<TElement> Block(const QString& text)
{
    auto e = CreateElement(ElementKind::Block);
    e->Lines = QStringList{text};
    return e;
}

TEST(DocumentCreation, NewDocumentHasTheDefaultsOfANewWindow)
{
    TestContext t;
    TDocument doc;
    const TStruktogramm& seq = *doc.Struktogramm;
    EXPECT_TRUE(seq.IsEmpty());
    EXPECT_EQ((pf::Rect{seq.Left, seq.Top, seq.Width, seq.Height}), (pf::Rect{300, 400, 0, 0}));
    EXPECT_EQ(doc.DiagramLeft, 300);
    EXPECT_EQ(doc.DiagramTop, 400);
    EXPECT_EQ(doc.TitleFont, (FontRec{"Arial", 14, FontRec::Bold}));
    EXPECT_EQ(doc.CommentFont, (FontRec{"Arial", 10, 0}));
    EXPECT_EQ(doc.BlockFont, (FontRec{"Arial", 10, 0}));
    EXPECT_EQ(doc.FrameWidth, 4);
    EXPECT_TRUE(doc.FrameVisible);
    EXPECT_FALSE(doc.CenterHorz || doc.CenterVert);
    EXPECT_EQ(doc.Scale, 1.0);
    EXPECT_EQ(doc.PageWidthMM, 210);
    EXPECT_EQ(doc.PageHeightMM, 297);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.HasFileName);
    EXPECT_FALSE(doc.History.CanUndo());
}

// An empty diagram without comment: the frame is Round(100 s) wide and
// Round(50 s) + Round((TitleHeight + 20) s) + Round(50 s) high.
TEST(DocumentLayout, EmptyDiagramFrameAtEachScale)
{
    struct Case {
        double scale;
        Coord titleLeft, titleTop, diagramTop, width, height;
    };
    const Case cases[] = {
        {1.0, 350, 450, 524, 100, 174},
        {0.5, 325, 425, 462, 50, 87},
        {0.25, 312, 412, 430, 25, 42}, // 12.5 -> 12 and 18.5 -> 18: halves to even
        {1.5, 375, 475, 586, 150, 261},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        TestContext t;
        TDocument doc;
        doc.Scale = c.scale;
        doc.LayoutPage();
        EXPECT_EQ(doc.TitleHeight, 54);
        EXPECT_EQ(doc.TitleLeft, c.titleLeft);
        EXPECT_EQ(doc.TitleTop, c.titleTop);
        EXPECT_EQ(doc.Struktogramm->Left, c.titleLeft);
        EXPECT_EQ(doc.Struktogramm->Top, c.diagramTop);
        EXPECT_EQ(doc.DiagramLeft, 300);
        EXPECT_EQ(doc.DiagramTop, 400);
        EXPECT_EQ(doc.DiagramWidth, c.width);
        EXPECT_EQ(doc.DiagramHeight, c.height);
    }
}

// At scale 0.33 the comment lines are drawn 24, 40 and 56 units below the
// title (steps of Round(16.5) = 16), while the diagram starts at
// Round(224 * 0.33) = 74 below it: the origin is rounded once from the sum.
TEST(DocumentLayout, CommentLinesAndDiagramOrigin)
{
    TestContext t;
    TDocument doc;
    doc.Title = "Ab";
    doc.Comment = QStringList{"eins", "zwei", "drei"};
    doc.Scale = 0.33;
    doc.LayoutPage();

    EXPECT_EQ(doc.CommentLineHeight, 40);
    EXPECT_EQ(doc.TitleLeft, 316);
    EXPECT_EQ(doc.TitleTop, 416);
    EXPECT_EQ(doc.Struktogramm->Top, 490);
    EXPECT_EQ(doc.Struktogramm->Width, 40); // the widest comment line
    EXPECT_EQ(doc.DiagramWidth, 46);        // Round(140 * 0.33)
    EXPECT_EQ(doc.DiagramHeight, 106);      // 490 + Round(50 * 0.33) - 400

    pf::RecordingSurface s(t.measurer);
    doc.DrawTitleAndComment(s);
    std::vector<std::pair<QString, pf::Point>> texts;
    for (const auto& op : s.ops())
        if (op.kind == pf::RecordedOp::Kind::TextOut)
            texts.emplace_back(op.text, pf::Point{op.v[0], op.v[1]});
    const std::vector<std::pair<QString, pf::Point>> expected = {
        {"Ab", {316, 416}}, {"eins", {316, 440}}, {"zwei", {316, 456}}, {"drei", {316, 472}}};
    EXPECT_EQ(texts, expected);
}

// The diagram is widened to the widest title or comment line (tabs
// expanded), never narrowed; the page layout does not mark the document
// modified.
TEST(DocumentLayout, WidestTitleOrCommentLineWidensTheDiagram)
{
    struct Case {
        const char* title;
        const char* comment;
        Coord width;
    };
    const Case cases[] = {
        {"", "kurz", 110},                              // the block "x" is 110 wide
        {"", "Kommentar\tx", 160},                      // 90, tab stop 150, then 10
        {"Lange Ueberschrift", "Kommentar\tx", 252},    // 18 characters of 14
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        TestContext t;
        TDocument doc;
        doc.Struktogramm->InsertElement(Block("x"), {0, 0}, 1);
        doc.Struktogramm->Modified = false;
        doc.Title = c.title;
        doc.Comment = QStringList{c.comment};
        doc.LayoutPage();
        EXPECT_EQ(doc.Struktogramm->Width, c.width);
        EXPECT_EQ(doc.Struktogramm->At(0).Width, c.width);
        EXPECT_EQ(doc.DiagramWidth, c.width + 100);
        EXPECT_FALSE(doc.IsModified());
    }
}

// Centring: (page - frame) div 2, truncating towards zero, then a new layout.
TEST(DocumentLayout, CenterOnSheet)
{
    struct Case {
        Coord diagramWidth; // of the (empty) sequence: the frame is 100 wider and 174 high
        bool horz, vert;
        Coord left, top;
    };
    const Case cases[] = {
        {900, true, false, 550, 400},   // 210 mm sheet, 1000-wide frame
        {2101, true, false, -50, 400},  // (2100 - 2201) div 2
        {900, false, true, 300, 1398},  // (2970 - 174) div 2
        {900, false, false, 300, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diagramWidth << " " << c.horz << c.vert);
        TestContext t;
        TDocument doc;
        doc.Struktogramm->SetCoord(CoordWidth, c.diagramWidth);
        doc.CenterHorz = c.horz;
        doc.CenterVert = c.vert;
        doc.LayoutPage();
        doc.CenterOnSheet();
        EXPECT_EQ(doc.DiagramLeft, c.left);
        EXPECT_EQ(doc.DiagramTop, c.top);
        EXPECT_EQ(doc.TitleLeft, c.left + 50);
        EXPECT_EQ(doc.Struktogramm->Top, c.top + 124);
    }
}

// Fitting a (content-free) sequence of the given size on the A4 sheet: the
// frame is the sequence plus 100 wide, plus 174 high at 100 %.
TEST(DocumentLayout, FitScaleIsTheLargestScaleThatKeepsTheFrameOnTheSheet)
{
    struct Case {
        const char* what;
        Coord width, height, left;
        bool horz, vert;
        int percent;
    };
    const Case cases[] = {
        {"small", 900, 300, 300, false, false, 100},
        {"wide", 3500, 0, 300, false, false, 50},  // 1800 wide from 300 reaches 2100 exactly
        {"wide, centred", 3500, 0, 300, true, false, 58},
        {"tall", 900, 5000, 300, false, false, 49},
        {"tall, centred", 900, 5000, 300, false, true, 57},
        {"right of the sheet", 900, 300, 2200, false, false, MinFitPercent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        TDocument doc;
        doc.Struktogramm->SetCoord(CoordWidth, c.width);
        doc.Struktogramm->SetCoord(CoordHeight, c.height);
        doc.DiagramLeft = c.left;
        doc.CenterHorz = c.horz;
        doc.CenterVert = c.vert;
        doc.Scale = 0.8;
        doc.LayoutPage();
        const pf::Rect before = doc.FrameOnSheet();

        EXPECT_EQ(doc.FitScalePercent(), c.percent);
        EXPECT_EQ(doc.Scale, 0.8); // left as it was
        EXPECT_EQ(doc.FrameOnSheet(), before);

        // At the fitted scale the frame is on the sheet, one percent more is not.
        const auto overflowsAt = [&](int percent) {
            doc.Scale = percent / 100.0;
            doc.DiagramLeft = c.left;
            doc.LayoutPage();
            doc.CenterOnSheet();
            return doc.Overflow().Any();
        };
        if (c.percent > MinFitPercent)
            EXPECT_FALSE(overflowsAt(c.percent));
        if (c.percent < MaxFitPercent)
            EXPECT_TRUE(overflowsAt(c.percent + 1));
    }
}

TEST(DocumentLayout, OverflowNamesTheEdgesThatCutTheFrame)
{
    TestContext t;
    TDocument doc;
    doc.LayoutPage();
    EXPECT_FALSE(doc.Overflow().Any());

    doc.Struktogramm->SetCoord(CoordWidth, 3000);
    doc.Struktogramm->SetCoord(CoordHeight, 4000);
    doc.LayoutPage();
    SheetOverflow o = doc.Overflow();
    EXPECT_TRUE(o.right && o.bottom);
    EXPECT_FALSE(o.left || o.top);

    doc.DiagramLeft = -10;
    doc.DiagramTop = -10;
    doc.LayoutPage();
    o = doc.Overflow();
    EXPECT_TRUE(o.left && o.top);
}

} // namespace
