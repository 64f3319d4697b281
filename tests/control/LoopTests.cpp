#include "ControlSupport.h"

namespace {

// Each loop alone at 300/400, 150 wide, bands 80 high, its body holding one
// empty block 80 high: pre-tested 400-560, post-tested 400-560 with the foot
// from 480, endless 400-640 with the body 480-560.
std::unique_ptr<TLoop> NewLoop(ElementKind kind)
{
    return std::unique_ptr<TLoop>(static_cast<TLoop*>(CreateElement(kind).release()));
}

TEST_F(ControlFixture, LoopWidthFollowsItsText)
{
    TLoop& w = PlaceNew<TWhile>();
    w.Lines = QStringList{QString(50, 'w')}; // 500 + 2 * 50
    top.Layout();
    EXPECT_EQ(w.TextWidth, 600);
    EXPECT_EQ(w.Width, 600);
    EXPECT_EQ(w.Body->Width, 550);
    EXPECT_EQ(w.Body->At(0).Width, 550);
    ExpectLaidOut();
}

TEST_F(ControlFixture, LoopInsertionIsRefusedOnBarAndBands)
{
    struct Row {
        ElementKind kind;
        pf::Point offset; // from the loop's top-left corner
        bool intoBody;
    };
    const Row rows[] = {
        {ElementKind::While, {49, 100}, false}, // the bar
        {ElementKind::While, {50, 100}, true},  // the bar's right edge is the body's
        {ElementKind::While, {100, 79}, false}, // the head
        {ElementKind::While, {100, 80}, true},  // the head's bottom edge is the body's
        {ElementKind::While, {400, 100}, true}, // right of the loop
        {ElementKind::Repeat, {100, 80}, true}, // the foot's top edge is the body's
        {ElementKind::Repeat, {100, 81}, false},
        {ElementKind::Repeat, {49, 10}, false},
        {ElementKind::Endlos, {100, 79}, false},
        {ElementKind::Endlos, {100, 80}, true},
        {ElementKind::Endlos, {100, 160}, true},
        {ElementKind::Endlos, {100, 161}, false},
        {ElementKind::Endlos, {10, 120}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(KindName(r.kind)) + " " + std::to_string(r.offset.x) + "," +
                     std::to_string(r.offset.y));
        top.Clear();
        TLoop& loop = static_cast<TLoop&>(Prepend(NewLoop(r.kind)));
        auto e = TextBlock("n");
        const TElement* added = e.get();
        top.InsertElement(std::move(e), {300 + r.offset.x, 400 + r.offset.y}, 1);
        bool inBody = false;
        for (int i = 0; i < loop.Body->Count(); ++i)
            inBody = inBody || &loop.Body->At(i) == added;
        EXPECT_EQ(inBody, r.intoBody);
        if (!r.intoBody) {
            ASSERT_EQ(top.Count(), 2);
            EXPECT_EQ(&top.At(1), added); // after the loop
        }
        ExpectLaidOut();
    }
}

TEST_F(ControlFixture, LoopOwnAreaForSelectionAndTextEditing)
{
    enum Hit { Loop, Inner, None };
    struct Row {
        ElementKind kind;
        pf::Point offset;
        Hit select, pick;
    };
    const Row rows[] = {
        {ElementKind::While, {100, 79}, Loop, Loop},
        {ElementKind::While, {100, 80}, Inner, Inner},
        {ElementKind::While, {10, 100}, Loop, None}, // the bar below the head
        {ElementKind::Repeat, {100, 79}, Inner, Inner},
        {ElementKind::Repeat, {100, 80}, Loop, Inner}, // the foot's top edge
        {ElementKind::Repeat, {100, 81}, Loop, Loop},
        {ElementKind::Repeat, {10, 20}, Loop, None},
        {ElementKind::Endlos, {100, 10}, Loop, None}, // never handed out itself
        {ElementKind::Endlos, {100, 100}, Inner, Inner},
        {ElementKind::Endlos, {10, 100}, Loop, None},
        {ElementKind::Endlos, {100, 200}, Loop, None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(KindName(r.kind)) + " " + std::to_string(r.offset.x) + "," +
                     std::to_string(r.offset.y));
        top.Clear();
        TLoop& loop = static_cast<TLoop&>(Prepend(NewLoop(r.kind)));
        TElement& inner = loop.Body->At(0);
        const pf::Point p{300 + r.offset.x, 400 + r.offset.y};
        ResetSelectionGlobals();
        EXPECT_TRUE(top.SelectAt(p));
        EXPECT_EQ(loop.Selected, r.select == Loop);
        EXPECT_TRUE(inner.Selected); // the loop's content or the element itself
        EXPECT_EQ(SelectionOwner, r.select == Loop ? &top : loop.Body.get());
        const TElement* want = r.pick == Loop ? &loop : r.pick == Inner ? &inner : nullptr;
        EXPECT_EQ(top.ElementAt(p), want);
    }
}

} // namespace
