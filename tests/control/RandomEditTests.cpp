#include "ControlSupport.h"

#include <random>
#include <set>

namespace {

struct Tree {
    int elements = 0;
    std::set<const TStruktogramm*> sequences;

    void Walk(const TStruktogramm& s)
    {
        sequences.insert(&s);
        for (int i = 0; i < s.Count(); ++i) {
            ++elements;
            for (int k = 0; k < s.At(i).ChildCount(); ++k)
                Walk(s.At(i).Child(k));
        }
    }
};

std::unique_ptr<TStruktogramm> CopyContentSequence(const TStruktogramm& s);

// A copy of the content only, its children built as a file would give them:
// no geometry at all.
std::unique_ptr<TElement> CopyContent(const TElement& src)
{
    auto e = CreateElement(src.Kind());
    e->Lines = src.Lines;
    e->Font = src.Font;
    e->LineHeight = src.LineHeight;
    if (auto* d = dynamic_cast<TIf*>(e.get())) {
        const auto& from = static_cast<const TIf&>(src);
        d->YesBranch = CopyContentSequence(*from.YesBranch);
        d->NoBranch = CopyContentSequence(*from.NoBranch);
    } else if (auto* l = dynamic_cast<TLoop*>(e.get())) {
        l->Body = CopyContentSequence(*static_cast<const TLoop&>(src).Body);
    } else if (auto* c = dynamic_cast<TCase*>(e.get())) {
        const auto& from = static_cast<const TCase&>(src);
        c->HasOtherwise = from.HasOtherwise;
        c->CaseCount = from.CaseCount;
        c->Labels = from.Labels;
        for (const auto& col : from.Branches)
            c->Branches.push_back(CopyContentSequence(*col));
    }
    return e;
}

std::unique_ptr<TStruktogramm> CopyContentSequence(const TStruktogramm& s)
{
    auto copy = std::make_unique<TStruktogramm>();
    for (int i = 0; i < s.Count(); ++i)
        copy->Append(CopyContent(s.At(i)));
    return copy;
}

// The first geometry field in which two diagrams of the same content differ.
std::string FirstDifference(const TStruktogramm& a, const TStruktogramm& b, const std::string& path)
{
    const Coord sa[] = {a.Left, a.Top, a.Width, a.Height};
    const Coord sb[] = {b.Left, b.Top, b.Width, b.Height};
    if (!std::equal(std::begin(sa), std::end(sa), std::begin(sb)))
        return path + ": sequence geometry";
    for (int i = 0; i < a.Count(); ++i) {
        const TElement& x = a.At(i);
        const TElement& y = b.At(i);
        const std::string here = path + "/" + std::to_string(i);
        const Coord fx[] = {x.Left, x.Top, x.Width, x.Height, x.TextWidth, x.TextHeight};
        const Coord fy[] = {y.Left, y.Top, y.Width, y.Height, y.TextWidth, y.TextHeight};
        if (!std::equal(std::begin(fx), std::end(fx), std::begin(fy)))
            return here + ": element geometry";
        for (int k = 0; k < x.ChildCount(); ++k) {
            std::string d = FirstDifference(x.Child(k), y.Child(k), here + "." + std::to_string(k));
            if (!d.empty())
                return d;
        }
    }
    return {};
}

// Random insertions of every kind at random points, point and rectangle
// selections, deletions, text and format changes on one growing, nested
// diagram; after every step the whole layout must still tile exactly.
TEST(RandomEdits, LayoutStaysExactThroughRandomEditing)
{
    TestContext t;
    TStruktogramm top(300, 400, 0, 0);
    std::mt19937 rng(1789);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto point = [&] {
        return pf::Point{top.Left - 60 + below(top.Width + 120), top.Top - 60 + below(top.Height + 120)};
    };
    auto text = [&] {
        QStringList lines;
        for (int n = below(3); n > 0; --n)
            lines << QString(below(25), QChar('a' + below(26))) + (below(4) == 0 ? "\tx" : "");
        return lines;
    };

    int inserted = 0, deleted = 0, nested = 0;
    for (int step = 0; step < 3000; ++step) {
        const int op = below(12);
        bool checkSelection = false;
        if (op < 5) {
            const auto kind = static_cast<ElementKind>(2 + below(8));
            auto e = CreateElement(kind);
            if (auto* c = dynamic_cast<TCase*>(e.get())) {
                c->CaseCount = static_cast<std::int16_t>(below(5)); // 0: as a damaged file may hold
                c->HasOtherwise = below(2) == 0;
            }
            e->Lines = text();
            top.InsertElement(std::move(e), point(), static_cast<std::uint8_t>(below(3)));
            ++inserted;
        } else if (op < 7) {
            ResetSelectionGlobals();
            top.SelectAt(point());
            checkSelection = true;
        } else if (op < 9) {
            ResetSelectionGlobals();
            const pf::Point a = point(), b = point();
            top.SelectInRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
            checkSelection = true;
            nested += RectSelectionNested;
        } else if (op < 10) {
            deleted += top.DeleteSelected();
            ASSERT_EQ(SelectionOwner, nullptr);
        } else if (op < 11) {
            if (TElement* e = top.ElementAt(point())) {
                e->Lines = text();
                top.Layout();
            }
        } else {
            FormatRec rec;
            rec.Font = DefaultFont(static_cast<std::int16_t>(6 + below(20)));
            top.ApplyFormat(rec);
        }

        Tree tree;
        tree.Walk(top);
        if (SelectionOwner) {
            ASSERT_TRUE(tree.sequences.count(SelectionOwner)) << "step " << step;
        }
        ASSERT_EQ(LayoutChecker(checkSelection).Check(top), "") << "step " << step << ", op " << op;
        Coord widest = 0;
        for (int i = 0; i < top.Count(); ++i)
            widest = std::max(widest, top.At(i).TextWidth);
        ASSERT_EQ(top.Width, widest) << "step " << step;

        // The geometry is recomputed from the content alone: a copy without
        // any geometry lays out the same.
        if (step % 50 == 0) {
            auto copy = CopyContentSequence(top);
            copy->SetCoord(CoordLeft, top.Left);
            copy->SetCoord(CoordTop, top.Top);
            copy->Layout();
            ASSERT_EQ(FirstDifference(top, *copy, "top"), "") << "step " << step;
        }

        // Keep the diagram small enough to stay cheap: drop what lies under a point.
        if (tree.elements > 300) {
            ResetSelectionGlobals();
            top.SelectAt(point());
            top.DeleteSelected();
        }
    }
    // The run really exercised the paths it is meant to.
    EXPECT_GT(inserted, 1000);
    EXPECT_GT(deleted, 50);
    EXPECT_GT(nested, 20);
}

} // namespace
