#include "ControlSupport.h"

namespace {

struct DecisionTest : ControlFixture {
    TIf* d = nullptr;
    void SetUp() override
    {
        ControlFixture::SetUp();
        d = &PlaceNew<TIf>(); // at 300/400, 300 wide, head 120, branches 150 + 150
    }
    TStruktogramm& Yes() { return *d->YesBranch; }
    TStruktogramm& No() { return *d->NoBranch; }
};

TEST_F(DecisionTest, WidthSurplusIsSharedWithTheOddUnitToTheRight)
{
    struct Row {
        Coord width, yes, no;
    };
    const Row rows[] = {
        {801, 400, 401}, // surplus 501: 250 to the left
        {300, 150, 150}, // no surplus
        {200, 150, 150}, // narrower: the branches keep their widths
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.width);
        d->CalcSize(); // back to the needed 150 + 150
        d->SetCoord(CoordWidth, r.width);
        EXPECT_EQ(d->Width, r.width);
        EXPECT_EQ(Yes().Width, r.yes);
        EXPECT_EQ(No().Width, r.no);
        EXPECT_EQ(No().Left, 300 + r.yes);
        EXPECT_EQ(No().At(0).Left, 300 + r.yes);
        EXPECT_EQ(No().At(0).Width, r.no);
    }

    // A condition 400 wide asks for twice that; the layout halves it.
    d->Lines = QStringList{QString(30, 'c')};
    top.Layout();
    EXPECT_EQ(d->TextWidth, 800);
    EXPECT_EQ(Yes().Width, 400);
    EXPECT_EQ(No().Width, 400);
    ExpectLaidOut();
}

TEST_F(DecisionTest, InsertionRoutesByHeadAndMeetingLine)
{
    const Coord branchY = 400 + 120 + 10;
    // On the meeting line: into the right branch, replacing its empty block.
    top.InsertElement(TextBlock("r"), {450, branchY}, 1);
    ASSERT_EQ(top.Count(), 1);
    ASSERT_EQ(No().Count(), 1);
    EXPECT_EQ(No().At(0).Lines, QStringList{"r"});
    EXPECT_TRUE(Yes().At(0).IsEmptyBlock());
    // Picked for text editing, the same point finds the left branch first.
    EXPECT_EQ(top.ElementAt({450, branchY}), &Yes().At(0));
    EXPECT_EQ(top.ElementAt({450, 410}), d); // the head: the condition

    // Left of the whole element, below the head: the left branch.
    top.InsertElement(TextBlock("l"), {0, branchY}, 1);
    EXPECT_EQ(Yes().At(0).Lines, QStringList{"l"});

    // In the head: before or after the decision.
    top.InsertElement(TextBlock("after"), {449, 400 + 119}, 1);
    top.InsertElement(TextBlock("before"), {449, 400 + 119}, 0);
    ASSERT_EQ(top.Count(), 3);
    EXPECT_EQ(top.At(0).Lines, QStringList{"before"});
    EXPECT_EQ(&top.At(1), d);
    EXPECT_EQ(top.At(2).Lines, QStringList{"after"});
    ExpectLaidOut();
}

TEST_F(DecisionTest, BranchesEndOnOneBottomLine)
{
    const Coord bottom = d->Top + d->Height;
    auto tall = TextBlock("1");
    tall->Lines << "2" << "3"; // 20 + 3 * 40 + 2 * 10 + 20 = 180 high
    top.InsertElement(std::move(tall), Center(Yes().At(0)), 1);
    EXPECT_EQ(Yes().At(0).Height, 180);
    EXPECT_EQ(No().At(0).Height, 180); // the empty block grew by 100
    EXPECT_EQ(No().At(0).TextHeight, 80);
    EXPECT_EQ(d->Top + d->Height, bottom + 100);
    EXPECT_EQ(Yes().Height, No().Height);
    ExpectLaidOut();
}

TEST_F(DecisionTest, SelectionByPoint)
{
    top.InsertElement(std::make_unique<TWhile>(), Center(Yes().At(0)), 1);
    TElement& inner = Yes().At(0).Child(0).At(0);
    // Inside a branch: only the element under the point, claimed by the
    // innermost sequence.
    EXPECT_TRUE(top.SelectAt(Center(inner)));
    EXPECT_TRUE(inner.Selected);
    EXPECT_FALSE(d->Selected);
    EXPECT_FALSE(Yes().At(0).Selected);
    EXPECT_EQ(SelectionOwner, &Yes().At(0).Child(0));

    // The head: the decision and everything nested in it.
    ResetSelectionGlobals();
    EXPECT_TRUE(top.SelectAt({d->Left, d->Top + d->HeadHeight - 1}));
    EXPECT_TRUE(d->Selected && Yes().At(0).Selected && inner.Selected && No().At(0).Selected);
    EXPECT_EQ(SelectionOwner, &top);
    EXPECT_EQ(LayoutChecker(true).Check(top), "");

    // Off the head's right edge nothing is hit.
    ResetSelectionGlobals();
    EXPECT_FALSE(top.SelectAt({d->Left + d->Width, d->Top + 10}));
    EXPECT_FALSE(d->Selected || inner.Selected);
}

} // namespace
