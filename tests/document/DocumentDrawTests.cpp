#include "model/Document.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using Kind = pf::RecordedOp::Kind;

struct DocumentDraw : ::testing::Test {
    TestContext t;
    TDocument doc;
    pf::RecordingSurface s{t.measurer};

    void TearDown() override { DrawScale = 1.0; }

    // Makes the diagram one block "x" (110 x 80 at scale 1.0).
    static TElement& AddBlock(TDocument& d)
    {
        auto e = CreateElement(ElementKind::Block);
        e->Lines = QStringList{"x"};
        d.Struktogramm->InsertElement(std::move(e), {0, 0}, 1);
        return d.Struktogramm->At(0);
    }
    static std::vector<pf::RecordedOp> Ops(const pf::RecordingSurface& r, Kind k)
    {
        std::vector<pf::RecordedOp> out;
        for (const auto& op : r.ops())
            if (op.kind == k)
                out.push_back(op);
        return out;
    }
    static pf::Rect RectOf(const pf::RecordedOp& op) { return pf::Rect{op.v[0], op.v[1], op.v[2], op.v[3]}; }
    // The pen of the last SetPen before the op at index i.
    static pf::Pen PenBefore(const pf::RecordingSurface& r, std::size_t i)
    {
        pf::Pen pen;
        for (std::size_t k = 0; k < i; ++k)
            if (r.ops()[k].kind == Kind::SetPen)
                pen = r.ops()[k].pen;
        return pen;
    }
    // Index of the rectangle drawn exactly there, or -1.
    static long RectangleAt(const pf::RecordingSurface& r, const pf::Rect& frame)
    {
        for (std::size_t i = 0; i < r.ops().size(); ++i)
            if (r.ops()[i].kind == Kind::Rectangle && RectOf(r.ops()[i]) == frame)
                return static_cast<long>(i);
        return -1;
    }
    pf::Rect Frame() const
    {
        return pf::Rect{doc.DiagramLeft, doc.DiagramTop, doc.DiagramLeft + doc.DiagramWidth,
                        doc.DiagramTop + doc.DiagramHeight};
    }
};

TEST_F(DocumentDraw, SheetHasAGreyBorderAndClipsToThePage)
{
    doc.PageWidthMM = 297;
    doc.PageHeightMM = 420;
    doc.DrawSheet(s);
    const auto& ops = s.ops();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].kind, Kind::SetPen);
    EXPECT_EQ(ops[0].pen, (pf::Pen{pf::PenStyle::Solid, 2, pf::Grey}));
    EXPECT_EQ(ops[1].kind, Kind::SetBrush);
    EXPECT_EQ(ops[1].brush, pf::Brush::SolidOf(pf::White));
    EXPECT_EQ(ops[2].kind, Kind::Rectangle);
    EXPECT_EQ(RectOf(ops[2]), (pf::Rect{0, 0, 2970, 4200}));
    EXPECT_EQ(ops[3].kind, Kind::IntersectClipRect);
    EXPECT_EQ(RectOf(ops[3]), (pf::Rect{0, 0, 2970, 4200}));
    EXPECT_EQ(ops[4].kind, Kind::SetPen);
    EXPECT_EQ(ops[4].pen, (pf::Pen{pf::PenStyle::Solid, 1, pf::Black}));
}

// Scale 0.5 halves the font heights, the frame's pen and the title's tab
// distance; the comment's tab stops stay 150 apart.
TEST_F(DocumentDraw, HalfScaleHalvesFontsFrameAndTitleTabsButNotCommentTabs)
{
    doc.Title = "A\tB";
    doc.Comment = QStringList{"a\tb"};
    doc.Scale = 0.5;
    doc.LayoutPage();
    doc.DrawPageContent(s);

    const auto fonts = Ops(s, Kind::SetFont);
    ASSERT_GE(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].font.height, -24); // -49 * 0.5 = -24.5
    EXPECT_EQ(fonts[1].font.height, -18); // -35 * 0.5 = -17.5

    const long frame = RectangleAt(s, Frame());
    ASSERT_GE(frame, 0);
    EXPECT_EQ(PenBefore(s, static_cast<std::size_t>(frame)).width, 2);

    std::vector<std::pair<QString, Coord>> texts;
    for (const auto& op : Ops(s, Kind::TextOut))
        texts.emplace_back(op.text, op.v[0] - doc.TitleLeft);
    const std::vector<std::pair<QString, Coord>> expected = {{"A", 0}, {"B", 75}, {"a", 0}, {"b", 150}};
    EXPECT_EQ(texts, expected);
}

TEST_F(DocumentDraw, PageContentDrawsTheDiagramAtScaleAndLeavesTheSurfaceAsFound)
{
    AddBlock(doc);
    doc.Scale = 0.5;
    doc.LayoutPage();
    const pf::Pen pen{pf::PenStyle::Dotted, 7, pf::Grey};
    s.setPen(pen);
    DrawScale = 0.75;

    doc.DrawPageContent(s);

    const TStruktogramm& seq = *doc.Struktogramm;
    const pf::Rect block{seq.Left, seq.Top, seq.Left + 55, seq.Top + 40};
    EXPECT_GE(RectangleAt(s, block), 0);
    EXPECT_EQ(s.pen(), pen);
    EXPECT_EQ(s.brush(), pf::Brush{});
    EXPECT_EQ(s.font(), pf::FontRequest{});
    EXPECT_EQ(DrawScale, 0.75);
}

// The picture is the page at nominal size whatever the scale, without
// selection marks, with the frame only when it is visible.
TEST_F(DocumentDraw, PictureIsThePageAtNominalSize)
{
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        TDocument d;
        TElement& block = AddBlock(d);
        block.SetSelected(true);
        d.FrameVisible = visible;
        d.Scale = 0.5;
        d.LayoutPage();
        const Coord scaledWidth = d.DiagramWidth;

        pf::Rect box;
        const auto picture = d.RecordPicture(&box);

        // At scale 1.0 the frame is 110 + 100 wide, 50 + 54 + 20 + 80 + 50
        // high; the picture takes in its whole 4-unit line.
        const pf::Rect frame{300, 400, 510, 654};
        const Coord line = visible ? 2 : 0;
        EXPECT_EQ(box, (pf::Rect{300 - line, 400 - line, 510 + line, 654 + line}));
        const auto& ops = picture->ops();
        ASSERT_GE(ops.size(), 3u);
        EXPECT_EQ(ops[0].kind, Kind::SetMapMode);
        EXPECT_EQ(ops[0].v[0], static_cast<Coord>(pf::MapMode::Anisotropic));
        EXPECT_EQ(ops[1].kind, Kind::SetWindowOrg);
        EXPECT_EQ((pf::Point{ops[1].v[0], ops[1].v[1]}), (pf::Point{box.left, box.top}));
        EXPECT_EQ(ops[2].kind, Kind::SetWindowExt);
        EXPECT_EQ((pf::Point{ops[2].v[0], ops[2].v[1]}), (pf::Point{210 + 2 * line, 254 + 2 * line}));
        EXPECT_TRUE(Ops(*picture, Kind::SetViewportExt).empty());

        const long frameAt = RectangleAt(*picture, frame);
        EXPECT_EQ(frameAt >= 0, visible);
        if (frameAt >= 0) {
            EXPECT_EQ(PenBefore(*picture, static_cast<std::size_t>(frameAt)).width, 4);
        }
        EXPECT_GE(RectangleAt(*picture, pf::Rect{350, 524, 460, 604}), 0); // the block, unscaled
        for (const auto& op : Ops(*picture, Kind::SetBrush))
            EXPECT_NE(op.brush, pf::Brush::SolidOf(pf::Yellow));
        EXPECT_FALSE(block.Selected);

        EXPECT_EQ(d.Scale, 0.5);
        EXPECT_EQ(d.DiagramWidth, scaledWidth);
    }
}

} // namespace
