#include "model/Blocks.h"
#include "model/Sequence.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace {

struct Placed : ::testing::Test {
    TestContext t;
    TBlock b;
    void SetUp() override
    {
        b.Left = 100;
        b.Top = 200;
        b.Width = 300;
        b.Height = 80;
    }
};

TEST_F(Placed, CreateTakesTheWindowDefaults)
{
    EXPECT_EQ(b.Font, DefaultFont());
    EXPECT_EQ(b.LineHeight, kLineHeight);
    EXPECT_EQ(b.HAlign, 1);
    EXPECT_EQ(b.VAlign, 2);
    EXPECT_EQ(b.BorderLineWidth, 4);
    EXPECT_EQ(b.ContentLineWidth, 2);
    EXPECT_FALSE(b.Selected);
    EXPECT_TRUE(b.Lines.isEmpty());
    // A new element takes the window's font, not that of a selected element.
    FormatRec big;
    big.Font = DefaultFont(14);
    b.Selected = true;
    b.ApplyFormat(big);
    t.context.SetBlockFont(DefaultFont(12));
    TCall c;
    EXPECT_EQ(c.Font, DefaultFont(12));
    EXPECT_EQ(c.LineHeight, 42 + 5);
}

TEST_F(Placed, HitTestsTreatEdgesDifferently)
{
    struct Case {
        pf::Point p;
        bool select, at;
    };
    const Case cases[] = {
        {{100, 200}, true, true},   // left-top corner
        {{399, 279}, true, true},   // last unit inside
        {{400, 250}, false, true},  // right edge
        {{250, 280}, false, true},  // bottom edge
        {{99, 250}, false, false},  // left of it
        {{250, 281}, false, false}, // below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        b.Selected = false;
        EXPECT_EQ(b.SelectAt(c.p), c.select);
        EXPECT_EQ(b.Selected, c.select);
        EXPECT_EQ(b.ElementAt(c.p) == &b, c.at);
    }
}

TEST_F(Placed, RectangleSelectsOnlyWholeElements)
{
    struct Case {
        pf::Rect r;
        bool hit;
    };
    const Case cases[] = {
        {{100, 200, 400, 280}, true}, // exactly the element
        {{0, 0, 1000, 1000}, true},
        {{101, 200, 400, 280}, false},
        {{100, 201, 400, 280}, false},
        {{100, 200, 399, 280}, false},
        {{100, 200, 400, 279}, false},
    };
    for (const Case& c : cases) {
        b.Selected = false;
        EXPECT_EQ(b.SelectInRect(c.r), c.hit);
        EXPECT_EQ(b.Selected, c.hit);
    }
}

TEST_F(Placed, FormatOnlyForSelectedElementsAndOnlyNonZeroFields)
{
    FormatRec rec;
    rec.HAlign = 9;
    rec.Font.Name = "marker";
    EXPECT_FALSE(b.GetFormat(rec));
    EXPECT_EQ(rec.HAlign, 9);
    EXPECT_EQ(rec.Font.Name, "marker");

    FormatRec apply;
    apply.VAlign = 3;
    b.ApplyFormat(apply); // not selected: nothing
    EXPECT_EQ(b.VAlign, 2);

    b.Selected = true;
    b.ApplyFormat(apply);
    EXPECT_EQ(b.VAlign, 3);
    EXPECT_EQ(b.HAlign, 1);
    EXPECT_EQ(b.BorderLineWidth, 4);
    EXPECT_EQ(b.ContentLineWidth, 2);
    EXPECT_EQ(b.Font, DefaultFont());

    FormatRec all{3, 1, 8, 6, DefaultFont(20, FontRec::Bold)};
    b.ApplyFormat(all);
    ASSERT_TRUE(b.GetFormat(rec));
    EXPECT_EQ(rec.HAlign, 3);
    EXPECT_EQ(rec.VAlign, 1);
    EXPECT_EQ(rec.BorderLineWidth, 8);
    EXPECT_EQ(rec.ContentLineWidth, 6);
    EXPECT_EQ(rec.Font, DefaultFont(20, FontRec::Bold));
    // The line height follows the font: 20 pt = -71 units, +5.
    EXPECT_EQ(b.LineHeight, 76);
}

TEST_F(Placed, SetCoordIgnoresUnknownSelectors)
{
    b.SetCoord(4, 999);
    b.SetCoord(-1, 999);
    EXPECT_EQ(b.Left, 100);
    EXPECT_EQ(b.Top, 200);
    EXPECT_EQ(b.Width, 300);
    EXPECT_EQ(b.Height, 80);
    b.SetCoord(CoordHeight, 40000); // geometry is 32-bit
    EXPECT_EQ(b.Height, 40000);
}

TEST(EmptyBlock, OnlyAStatementWithoutLines)
{
    TestContext t;
    TBlock block;
    TCall call;
    TExit exit;
    EXPECT_TRUE(block.IsEmptyBlock());
    EXPECT_FALSE(call.IsEmptyBlock());
    EXPECT_FALSE(exit.IsEmptyBlock());
    block.Lines = {""};
    EXPECT_FALSE(block.IsEmptyBlock());
}

} // namespace
