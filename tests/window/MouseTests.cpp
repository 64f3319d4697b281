#include "WindowSupport.h"

#include "model/Case.h"
#include "model/Decision.h"
#include "persist/TransferStream.h"

#include <cstdlib>
#include <limits>

namespace {

using K = ElementKind;

struct Mouse : WindowFixture {};

// Where a click lands relative to a diagram of "A", an empty placeholder
// block and "B", and what the sequence holds afterwards.
TEST_F(Mouse, ElementToolsInsertAboveBelowOrInPlaceOfAPlaceholder)
{
    enum Target { OnA, OnPlaceholder, OnB };
    struct Case {
        const char* name;
        int tool;
        Qt::MouseButton button;
        Target target;
        std::vector<K> expected;
    };
    const Case cases[] = {
        {"left below A", ToolIf, Qt::LeftButton, OnA, {K::Block, K::If, K::Block, K::Block}},
        {"right above A", ToolWhile, Qt::RightButton, OnA, {K::While, K::Block, K::Block, K::Block}},
        {"left replaces the placeholder", ToolRepeat, Qt::LeftButton, OnPlaceholder, {K::Block, K::Repeat, K::Block}},
        {"right replaces the placeholder", ToolCall, Qt::RightButton, OnPlaceholder, {K::Block, K::Call, K::Block}},
        {"left below B", ToolExit, Qt::LeftButton, OnB, {K::Block, K::Block, K::Block, K::Exit}},
        {"endless loop above B", ToolEndlos, Qt::MiddleButton, OnB, {K::Block, K::Block, K::Endlos, K::Block}},
        {"statement block below A", ToolBlock, Qt::LeftButton, OnA, {K::Block, K::Block, K::Block, K::Block}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w = NewWindow();
        AddBlock("A");
        AddBlock("");
        AddBlock("B");
        ASSERT_TRUE(Top().At(1).IsEmptyBlock());
        const TElement& target = Top().At(c.target == OnA ? 0 : c.target == OnPlaceholder ? 1 : 2);

        Click(c.tool, Middle(target), c.button);

        EXPECT_EQ(Kinds(Top()), c.expected);
        EXPECT_TRUE(w->Document().IsModified());
        EXPECT_TRUE(w->CanUndo());
    }
}

TEST_F(Mouse, FirstElementOfAnEmptyDiagramAndPressOnOneReleaseOnAnother)
{
    Paint();
    Click(ToolBlock, QPoint(200, 200));
    ASSERT_EQ(Top().Count(), 1);
    Top().At(0).Lines = QStringList{"A"};
    AddBlock("B");

    // Pressed on "A", released on "B": the release point counts.
    host.Tool = ToolIf;
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, Middle(Top().At(0)));
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, Middle(Top().At(1)));
    EXPECT_EQ(Kinds(Top()), (std::vector<K>{K::Block, K::Block, K::If}));
}

TEST_F(Mouse, ClickIntoABranchInsertsThere)
{
    AddBlock("A");
    Click(ToolIf, Middle(Top().At(0)));
    auto& decision = static_cast<TIf&>(Top().At(1));
    TStruktogramm& yes = *decision.YesBranch;
    ASSERT_EQ(yes.Count(), 1);

    // The selected empty block is replaced: the selection goes with it.
    Click(ToolSelect, Middle(yes.At(0)));
    ASSERT_EQ(w->SelectionSequence, &yes);
    Click(ToolCall, Middle(yes.At(0)));

    EXPECT_EQ(w->SelectionSequence, nullptr);
    EXPECT_FALSE(decision.Selected);
    EXPECT_FALSE(yes.At(0).Selected);
    EXPECT_EQ(Kinds(*decision.YesBranch), std::vector<K>{K::Call}); // the branch's empty block replaced
    EXPECT_EQ(Kinds(*decision.NoBranch), std::vector<K>{K::Block});
    EXPECT_EQ(Top().Count(), 2);
}

TEST_F(Mouse, CaseToolAsksForTheShapeAndInsertsNothingWhenCancelled)
{
    AddBlock("A");
    host.CaseAnswer = std::nullopt;
    Click(ToolCase, Middle(Top().At(0)));
    EXPECT_EQ(host.CaseQuestions, 1);
    EXPECT_EQ(Top().Count(), 1);
    EXPECT_FALSE(w->CanUndo());

    host.CaseAnswer = CaseShape{4, false};
    Click(ToolCase, Middle(Top().At(0)));
    ASSERT_EQ(Top().Count(), 2);
    ASSERT_EQ(Top().At(1).Kind(), K::Case);
    const auto& c = static_cast<const TCase&>(Top().At(1));
    EXPECT_EQ(c.CaseCount, 4);
    EXPECT_FALSE(c.HasOtherwise);
    EXPECT_EQ(c.Branches.size(), 4u);
}

TEST_F(Mouse, RubberBandSelectsTheSameWhicheverWayItIsDragged)
{
    AddBlock("A");
    AddBlock("B");
    AddBlock("C");
    const TElement& a = Top().At(0);
    const TElement& b = Top().At(1);
    const QPoint topLeft = Inside(a, -30, -30);
    const QPoint bottomRight = Inside(b, b.Width + 30, b.Height + 5);
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards);
        Top().DeselectAll();
        host.Tool = ToolSelect;
        if (backwards)
            Drag(bottomRight, topLeft);
        else
            Drag(topLeft, bottomRight);
        EXPECT_FALSE(w->RubberBandShown);
        EXPECT_TRUE(Top().At(0).Selected);
        EXPECT_TRUE(Top().At(1).Selected);
        EXPECT_FALSE(Top().At(2).Selected);
        EXPECT_EQ(w->SelectionSequence, &Top());
    }
    // Selecting never marks the document modified.
    Top().Modified = false;
    Drag(topLeft, bottomRight);
    EXPECT_FALSE(w->Document().IsModified());
}

// The band is an overlay of the screen: it shows while dragging and is gone
// after the release; other tools draw no band.
TEST_F(Mouse, RubberBandFollowsThePointerAndVanishesOnRelease)
{
    Paint();
    const QPoint from(100, 330);
    const QPoint to(300, 420); // below the empty diagram, on white paper
    auto blackOnTopEdge = [&] {
        const QImage shot = Client()->grab().toImage();
        int black = 0;
        for (int x = from.x() + 2; x < to.x() - 2; ++x)
            black += qGray(shot.pixel(x, from.y())) < 64;
        return black;
    };
    host.Tool = ToolBlock;
    PressAndDrag(from, to);
    EXPECT_FALSE(w->RubberBandShown);
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, to);

    host.Tool = ToolSelect;
    PressAndDrag(from, to);
    EXPECT_TRUE(w->RubberBandShown);
    EXPECT_GT(blackOnTopEdge(), 20); // dotted
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FALSE(w->RubberBandShown);
    EXPECT_EQ(blackOnTopEdge(), 0);
}

// Press and release less than 10 page units apart both ways select by click
// at the press point; 10 in either direction select by rectangle (which here
// takes nothing whole).
TEST_F(Mouse, TenUnitsApartIsARectangleNineIsAClick)
{
    AddBlock("A");
    const TElement& a = Top().At(0);
    const pf::Point p{a.Left + 20, a.Top + 20};
    struct Case {
        Coord dx, dy;
        bool click;
    };
    for (const Case c : {Case{9, 9, true}, Case{-9, -9, true}, Case{10, 0, false}, Case{0, 10, false},
                         Case{-10, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        w->SelectByMouse(p, pf::Point{p.x + c.dx, p.y + c.dy});
        EXPECT_EQ(Top().At(0).Selected, c.click);
        EXPECT_EQ(w->SelectionSequence, c.click ? &Top() : nullptr);
    }
    // A click on empty paper deselects.
    w->SelectByMouse(p, p);
    Click(ToolSelect, QPoint(600, 450));
    EXPECT_FALSE(Top().At(0).Selected);
    EXPECT_EQ(w->SelectionSequence, nullptr);
}

// A release whose press this window did not see (pressed elsewhere, or two
// releases in a row) changes nothing, at the smallest scale and zoom too.
TEST_F(Mouse, ReleaseWithoutAPressChangesNothing)
{
    AddBlock("A");
    w->Document().Scale = 0.05;
    w->SetZoom(0.25);
    Paint();
    Click(ToolSelect, Middle(Top().At(0)));
    ASSERT_TRUE(Top().At(0).Selected);
    const pf::Point down = w->DownPoint;
    const pf::Point move = w->MovePoint;
    w->Struktogramm().Modified = false;
    for (const int tool : {ToolSelect, ToolBlock}) {
        host.Tool = tool;
        for (int i = 0; i < 3; ++i)
            QTest::mouseRelease(Client(), i == 1 ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, QPoint(600, 450));
    }
    EXPECT_EQ(w->DownPoint, down);
    EXPECT_EQ(w->MovePoint, move);
    EXPECT_FALSE(w->MouseIsDown);
    EXPECT_TRUE(Top().At(0).Selected);
    EXPECT_EQ(Top().Count(), 1);
    EXPECT_FALSE(w->Document().IsModified());
}

// Any client point at any scroll position, zoom and scale converts to a
// bounded point, in the order of the input.
TEST_F(Mouse, ClientToDiagramIsBoundedAndOrderedForAnyInput)
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    const int pixels[] = {lo, lo / 2, -1000, 0, 1000, hi / 2, hi};
    const int scrolls[] = {lo, 0, hi};
    for (const double scale : {0.05, 1.0, 20.0}) {
        for (const double zoom : {0.1, 0.25, 4.0}) {
            w->Document().Scale = scale;
            w->SetZoom(zoom);
            for (const int scroll : scrolls) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << ", zoom " << zoom << ", scroll " << scroll);
                pf::Point before{lo, lo};
                for (const int p : pixels) {
                    const pf::Point at = w->ClientToDiagram(p, p, scroll, scroll);
                    EXPECT_LE(std::abs(static_cast<long long>(at.x)), 1000000000LL) << p;
                    EXPECT_LE(std::abs(static_cast<long long>(at.y)), 1000000000LL) << p;
                    EXPECT_GE(at.x, before.x) << p;
                    EXPECT_GE(at.y, before.y) << p;
                    before = at;
                }
            }
        }
    }
}

// Elements copied in one window are pasted by a click into another; the
// paste ends paste mode in every window and happens once.
TEST_F(Mouse, PasteModeAcrossTwoWindowsPastesOnce)
{
    AddBlock("A1");
    AddBlock("A2");
    Click(ToolSelect, Middle(Top().At(0)));
    w->CopySelection();
    ASSERT_FALSE(host.Transfer.IsEmpty());

    // The fixture's helpers work on the second window from here on.
    const std::unique_ptr<TMDIChild> source = std::exchange(w, NewWindow());
    TMDIChild& a = *source;
    host.Windows = {&a, w.get()};
    AddBlock("B1");
    for (TMDIChild* window : host.Windows)
        window->SetPasteMode(true);
    EXPECT_EQ(Client()->cursor().shape(), Qt::DragMoveCursor);

    Click(ToolSelect, Middle(Top().At(0)), Qt::RightButton); // above "B1"
    EXPECT_EQ(Texts(Top()), (QStringList{"A1", "B1"}));
    EXPECT_EQ(host.LeavePasteCalls, 1);
    EXPECT_FALSE(w->InPasteMode());
    EXPECT_FALSE(a.InPasteMode());
    EXPECT_EQ(Client()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Texts(a.Struktogramm()), (QStringList{"A1", "A2"}));

    // Paste mode is over: the next click selects.
    Click(ToolSelect, Middle(Top().At(1)));
    EXPECT_EQ(Top().Count(), 2);
    EXPECT_TRUE(Top().At(1).Selected);

    // An empty transfer stream pastes nothing, but the click still ends paste mode.
    host.Transfer.Clear();
    w->SetPasteMode(true);
    Click(ToolSelect, Middle(Top().At(0)));
    EXPECT_EQ(Top().Count(), 2);
    EXPECT_FALSE(w->InPasteMode());
}

} // namespace
