#include "model/Blocks.h"
#include "model/Sequence.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TElement> Text(const QString& text, ElementKind kind = ElementKind::Block)
{
    auto e = CreateElement(kind);
    e->Lines = QStringList{text};
    return e;
}

QString Texts(const TStruktogramm& s)
{
    QStringList out;
    for (int i = 0; i < s.Count(); ++i)
        out << (s.At(i).Lines.isEmpty() ? QString("_") : s.At(i).Lines.first());
    return out.join(',');
}

void ExpectTiled(const TStruktogramm& s)
{
    Coord y = s.Top;
    for (int i = 0; i < s.Count(); ++i) {
        const TElement& e = s.At(i);
        EXPECT_EQ(e.Left, s.Left);
        EXPECT_EQ(e.Width, s.Width);
        EXPECT_EQ(e.Top, y);
        y += e.Height;
    }
    EXPECT_EQ(s.Height, y - s.Top);
}

struct Seq : ::testing::Test {
    TestContext t;
    TStruktogramm s{300, 400, 0, 0};
    // Three blocks "a", "b", "c", each 80 high: a 400-480, b 480-560, c 560-640.
    void Fill()
    {
        for (const char* txt : {"a", "b", "c"})
            s.InsertElement(Text(txt), {310, 10000}, 1);
        ASSERT_EQ(Texts(s), "a,b,c");
    }
};

TEST_F(Seq, FirstElementTakesTheOrigin)
{
    EXPECT_EQ(s.InsertElement(Text("first"), {0, 5000}, 0), 0);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.At(0).Left, 300);
    EXPECT_EQ(s.At(0).Top, 400);
    EXPECT_EQ(s.Height, s.At(0).TextHeight);
    EXPECT_EQ(s.Width, s.At(0).TextWidth);
    EXPECT_TRUE(s.Modified);
}

TEST_F(Seq, InsertionByPointAndMode)
{
    struct Case {
        Coord y;
        std::uint8_t mode;
        const char* result;
    };
    const Case cases[] = {
        {400, 1, "x,a,b,c"},  // on the top edge of the first: before it
        {300, 1, "x,a,b,c"},  // above the sequence
        {440, 1, "a,x,b,c"},  // inside a, after
        {440, 0, "x,a,b,c"},  // inside a, before
        {480, 1, "a,x,b,c"},  // on the border a/b belongs to a
        {481, 0, "a,x,b,c"},  // just inside b, before
        {9999, 0, "a,b,x,c"}, // below the last: treated as in the last
        {9999, 1, "a,b,c,x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "/" + std::to_string(c.mode));
        s.Clear();
        Fill();
        s.InsertElement(Text("x"), {310, c.y}, c.mode);
        EXPECT_EQ(Texts(s), c.result);
        ExpectTiled(s);
    }
}

TEST_F(Seq, AnEmptyBlockIsReplacedButNotACallOrAnExit)
{
    for (std::uint8_t mode : {0, 1}) {
        s.Clear();
        s.InsertElement(CreateElement(ElementKind::Block), {0, 0}, 0);
        s.InsertElement(Text("x"), {310, 430}, mode);
        EXPECT_EQ(Texts(s), "x");
    }
    // The top edge of the first element still inserts before it.
    s.Clear();
    s.InsertElement(CreateElement(ElementKind::Block), {0, 0}, 0);
    s.InsertElement(Text("x"), {310, 400}, 1);
    EXPECT_EQ(Texts(s), "x,_");

    for (ElementKind k : {ElementKind::Call, ElementKind::Exit}) {
        s.Clear();
        s.InsertElement(CreateElement(k), {0, 0}, 0);
        s.InsertElement(Text("x"), {310, 430}, 1);
        EXPECT_EQ(Texts(s), "_,x");
    }
    // A block whose only line is empty has text.
    s.Clear();
    s.InsertElement(Text(""), {0, 0}, 0);
    s.InsertElement(Text("x"), {310, 430}, 1);
    EXPECT_EQ(s.Count(), 2);
}

TEST_F(Seq, LayoutStretchesToTheWidestAndStacks)
{
    Fill();
    s.At(1).Lines = QStringList{QString(50, 'w')}; // 500 + 100
    s.At(2).Lines = QStringList{"1", "2", "3"};
    s.Layout();
    EXPECT_EQ(s.Width, 600);
    ExpectTiled(s);
    EXPECT_EQ(s.At(2).Height, 20 + 3 * kLineHeight + 40);

    TStruktogramm empty(10, 20, 30, 40);
    empty.Layout();
    EXPECT_EQ(empty.Width, 0);
    EXPECT_EQ(empty.Height, 0);
}

TEST_F(Seq, HeightGoesToTheLastElement)
{
    Fill();
    s.At(1).Lines = QStringList{"1", "2", "3"}; // needs 20 + 120 + 40 = 180
    s.Layout();
    s.SetCoord(CoordHeight, 1000);
    EXPECT_EQ(s.Height, 1000);
    EXPECT_EQ(s.At(2).Height, 1000 - 80 - 180);
    s.SetCoord(7, 5);
    EXPECT_EQ(s.Height, 1000);
}

TEST_F(Seq, SelectionByPointAndRectangle)
{
    Fill();
    ResetSelectionGlobals();
    EXPECT_TRUE(s.SelectAt({310, 500}));
    EXPECT_EQ(SelectionOwner, &s);
    EXPECT_FALSE(s.At(0).Selected);
    EXPECT_TRUE(s.At(1).Selected);

    ResetSelectionGlobals();
    EXPECT_FALSE(s.SelectAt({310, 9999}));
    EXPECT_EQ(SelectionOwner, nullptr);
    EXPECT_FALSE(s.At(1).Selected); // a miss clears the old selection

    ResetSelectionGlobals();
    EXPECT_TRUE(s.SelectInRect({0, 480, 2000, 640}));
    EXPECT_TRUE(RectSelectionMade);
    EXPECT_EQ(Texts(s), "a,b,c");
    EXPECT_FALSE(s.At(0).Selected);
    EXPECT_TRUE(s.At(1).Selected && s.At(2).Selected);

    // The format comes from the upper selected element.
    s.At(2).HAlign = 3;
    FormatRec rec;
    ASSERT_TRUE(s.GetFormat(rec));
    EXPECT_EQ(rec.HAlign, 1);
}

TEST_F(Seq, DeleteSelected)
{
    Fill();
    SelectionOwner = &s;
    EXPECT_FALSE(s.DeleteSelected());
    EXPECT_EQ(SelectionOwner, nullptr);
    s.Modified = false;
    EXPECT_FALSE(s.DeleteSelected());
    EXPECT_FALSE(s.Modified); // no layout without a deletion

    s.At(0).Selected = true;
    s.At(1).Selected = true;
    EXPECT_TRUE(s.DeleteSelected());
    EXPECT_EQ(Texts(s), "c");
    EXPECT_EQ(s.At(0).Top, 400);
    ExpectTiled(s);
}

TEST_F(Seq, ElementAtFindsTheElementUnderThePoint)
{
    Fill();
    EXPECT_EQ(s.ElementAt({310, 480}), &s.At(0)); // shared edge: the upper one
    EXPECT_EQ(s.ElementAt({310, 500}), &s.At(1));
    EXPECT_EQ(s.ElementAt({310, 641}), nullptr);
}

TEST_F(Seq, TallDiagramsDoNotWrap)
{
    for (int i = 0; i < 500; ++i)
        s.Append(Text("x"));
    s.Layout();
    ExpectTiled(s);
    EXPECT_EQ(s.Height, 500 * 80);
    EXPECT_GT(s.At(499).Top, 32767);
}

} // namespace
