#include "ControlSupport.h"

namespace {

// The band or head height of a compound element.
Coord HeadOf(const TElement& e)
{
    if (auto* d = dynamic_cast<const TIf*>(&e))
        return d->HeadHeight;
    if (auto* c = dynamic_cast<const TCase*>(&e))
        return c->HeadHeight;
    return dynamic_cast<const TLoop&>(e).BandHeight;
}

// A new element without text, placed alone in a diagram, under two fonts:
// everything but the case's label columns follows LineHeight.
TEST_F(ControlFixture, NewElementGeometryFollowsTheLineHeight)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<TElement>()> make;
        std::function<Coord(Coord)> head, height;
        Coord width10pt, width20pt;
    };
    auto caseOf = [](bool otherwise) {
        return [otherwise] {
            auto c = std::make_unique<TCase>();
            c->HasOtherwise = otherwise;
            return std::unique_ptr<TElement>(std::move(c));
        };
    };
    auto lh2 = [](Coord lh) { return 40 + 2 * lh; };
    auto lh1 = [](Coord lh) { return 40 + lh; };
    // The case's columns: the larger of 150 and the label's width plus 100;
    // "Fall 1" is 60 wide at 10 pt and 122 at 20 pt, "sonst" 50 and 101.
    const Row rows[] = {
        {"If", [] { return std::make_unique<TIf>(); }, lh2, [](Coord lh) { return 80 + 3 * lh; }, 300, 300},
        {"While", [] { return std::make_unique<TWhile>(); }, lh1, [](Coord lh) { return 80 + 2 * lh; }, 150, 150},
        {"Repeat", [] { return std::make_unique<TRepeat>(); }, lh1, [](Coord lh) { return 80 + 2 * lh; }, 150, 150},
        {"Endlos", [] { return std::make_unique<TEndlos>(); }, lh1, [](Coord lh) { return 120 + 3 * lh; }, 150, 150},
        {"Case with sonst", caseOf(true), lh2, [](Coord lh) { return 80 + 3 * lh; }, 160 + 160 + 150, 222 + 222 + 201},
        {"Case without", caseOf(false), lh2, [](Coord lh) { return 80 + 3 * lh; }, 3 * 160, 3 * 222},
    };
    for (std::int16_t size : {10, 20}) {
        t.context.SetBlockFont(DefaultFont(size));
        const Coord lh = t.context.BlockLineHeight();
        ASSERT_EQ(lh, size == 10 ? 40 : 76);
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(size) + " pt");
            top.Clear();
            TElement& e = Prepend(r.make());
            EXPECT_EQ(HeadOf(e), r.head(lh));
            EXPECT_EQ(e.TextHeight, r.height(lh));
            EXPECT_EQ(e.Height, r.height(lh));
            EXPECT_EQ(e.TextWidth, size == 10 ? r.width10pt : r.width20pt);
            EXPECT_EQ(top.Width, e.TextWidth);
            for (int k = 0; k < e.ChildCount(); ++k) {
                ASSERT_EQ(e.Child(k).Count(), 1);
                EXPECT_TRUE(e.Child(k).At(0).IsEmptyBlock());
            }
            ExpectLaidOut();
        }
    }
}

TEST_F(ControlFixture, ConstructionSetsProvisionalValuesAndNoContent)
{
    struct Row {
        std::unique_ptr<TLoop> loop;
        Coord height;
    } rows[] = {{std::make_unique<TWhile>(), 200}, {std::make_unique<TRepeat>(), 200},
                {std::make_unique<TEndlos>(), 300}};
    for (Row& r : rows) {
        EXPECT_EQ(r.loop->TextHeight, r.height);
        EXPECT_EQ(r.loop->Height, r.height);
        EXPECT_EQ(r.loop->BandHeight, 100);
        EXPECT_EQ(r.loop->ChildCount(), 0);
    }
    TIf d;
    EXPECT_EQ(d.Reserved, 6);
    EXPECT_EQ(d.Height, 0);
    EXPECT_EQ(d.ChildCount(), 0);
    TCase c;
    EXPECT_TRUE(c.HasOtherwise);
    EXPECT_EQ(c.CaseCount, 3);
    EXPECT_EQ(c.ChildCount(), 0);

    // Before the content exists, coordinates only set the element's own field.
    d.SetCoord(CoordWidth, 801);
    c.SetCoord(CoordLeft, 55);
    rows[0].loop->SetCoord(CoordHeight, 77);
    EXPECT_EQ(d.Width, 801);
    EXPECT_EQ(c.Left, 55);
    EXPECT_EQ(rows[0].loop->Height, 77);
}

TEST_F(ControlFixture, FactoryMakesEveryKindAndChildrenComeInStoredOrder)
{
    for (int tag = 2; tag <= 9; ++tag) {
        const auto kind = static_cast<ElementKind>(tag);
        auto e = CreateElement(kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Kind(), kind);
    }
    TIf& d = PlaceNew<TIf>();
    EXPECT_EQ(&d.Child(0), d.YesBranch.get());
    EXPECT_EQ(&d.Child(1), d.NoBranch.get());
    top.Clear();
    TCase& c = PlaceNew<TCase>(4, false);
    ASSERT_EQ(c.ChildCount(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(&c.Child(k), c.Branches[static_cast<std::size_t>(k)].get());
    EXPECT_LT(c.Child(0).Left, c.Child(3).Left);
}

} // namespace
