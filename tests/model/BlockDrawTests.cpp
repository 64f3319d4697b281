#include "model/Blocks.h"
#include "model/Sequence.h"
#include "model/Text.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using Kind = pf::RecordedOp::Kind;

struct DrawFixture : ::testing::Test {
    TestContext t;
    pf::RecordingSurface s{t.measurer};

    void SetUp() override
    {
        DrawScale = 1.0;
        DrawOriginX = 0;
        DrawOriginY = 0;
    }
    void TearDown() override { DrawScale = 1.0; }

    static void Place(TElement& e, Coord l, Coord t, Coord w, Coord h)
    {
        e.Left = l;
        e.Top = t;
        e.Width = w;
        e.Height = h;
    }
    std::vector<pf::RecordedOp> Ops(Kind k) const
    {
        std::vector<pf::RecordedOp> out;
        for (const auto& op : s.ops())
            if (op.kind == k)
                out.push_back(op);
        return out;
    }
    // The polyline drawn with moveTo/lineTo, as "x,y x,y | x,y ...".
    std::string Lines() const
    {
        std::string out;
        for (const auto& op : s.ops()) {
            if (op.kind == Kind::MoveTo)
                out += (out.empty() ? "" : " | ");
            else if (op.kind == Kind::LineTo)
                out += " ";
            else
                continue;
            out += std::to_string(op.v[0]) + "," + std::to_string(op.v[1]);
        }
        return out;
    }
};

TEST_F(DrawFixture, BaseDrawsOutlineFillAndPens)
{
    TBlock b;
    Place(b, 300, 400, 400, 105);
    b.Lines = {"x"};
    b.BorderLineWidth = 5;
    b.ContentLineWidth = 3;
    for (bool selected : {false, true}) {
        s.clear();
        b.Selected = selected;
        b.Draw(s);
        const auto brushes = Ops(Kind::SetBrush);
        ASSERT_EQ(brushes.size(), 1u);
        EXPECT_EQ(brushes[0].brush.color, selected ? pf::Yellow : pf::White);
        const auto rects = Ops(Kind::Rectangle);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].v[0], 300);
        EXPECT_EQ(rects[0].v[1], 400);
        EXPECT_EQ(rects[0].v[2], 700);
        EXPECT_EQ(rects[0].v[3], 505);
    }
    // Pens and font under a drawing scale: 5 * 0.5 = 2.5 -> 2, 3 * 0.5 = 1.5 -> 2.
    s.clear();
    DrawScale = 0.5;
    b.Draw(s);
    const auto pens = Ops(Kind::SetPen);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].pen.width, 2);
    EXPECT_EQ(pens[1].pen.width, 2);
    EXPECT_EQ(Ops(Kind::SetFont).front().font.height, -18);
    const auto rects = Ops(Kind::Rectangle);
    EXPECT_EQ(rects[0].v[0], 150);
    EXPECT_EQ(rects[0].v[3], 252); // 505 * 0.5 = 252.5 -> 252
}

TEST_F(DrawFixture, EmptyStatementShowsAStruckCircle)
{
    TBlock b;
    Place(b, 300, 400, 400, 105);
    b.Draw(s);
    const auto ellipses = Ops(Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].v[0], 350);
    EXPECT_EQ(ellipses[0].v[1], 410);
    EXPECT_EQ(ellipses[0].v[2], 650);
    EXPECT_EQ(ellipses[0].v[3], 495);
    EXPECT_EQ(Lines(), "350,495 650,410");
    EXPECT_TRUE(Ops(Kind::TextOut).empty());

    s.clear();
    b.Lines = {"text"};
    b.Draw(s);
    EXPECT_TRUE(Ops(Kind::Ellipse).empty());
    EXPECT_EQ(Ops(Kind::TextOut).size(), 1u);
}

TEST_F(DrawFixture, CallAndExitMarks)
{
    TCall c;
    Place(c, 300, 400, 400, 80);
    c.Draw(s);
    EXPECT_EQ(Lines(), "325,400 325,480 | 675,400 675,480");
    EXPECT_TRUE(Ops(Kind::Ellipse).empty());
    EXPECT_TRUE(Ops(Kind::TextOut).empty());

    s.clear();
    TExit e;
    Place(e, 300, 400, 400, 81);
    e.Draw(s);
    EXPECT_EQ(Lines(), "333,400 300,440 333,481");

    // Scaled about the origin: 300 + round((333 - 300) * 0.5) = 316.
    s.clear();
    DrawScale = 0.5;
    DrawOriginX = 300;
    DrawOriginY = 400;
    e.Lines = {"raus"};
    e.Draw(s);
    EXPECT_EQ(Lines(), "316,400 300,420 316,440");
    const auto texts = Ops(Kind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].v[0], 325); // 300 + round(50 * 0.5)
}

TEST_F(DrawFixture, SequenceDrawsTransparentInOrder)
{
    TStruktogramm seq(0, 0, 0, 0);
    seq.Append(std::make_unique<TBlock>());
    seq.Append(std::make_unique<TCall>());
    seq.Layout();
    seq.Draw(s);
    ASSERT_FALSE(s.ops().empty());
    EXPECT_EQ(s.ops().front().kind, Kind::SetBackgroundTransparent);
    const auto rects = Ops(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].v[1], rects[0].v[3]);
}

} // namespace
