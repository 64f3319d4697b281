#include "ControlSupport.h"

#include "model/Text.h"

namespace {

struct CaseTest : ControlFixture {
    std::vector<Coord> Widths(const TCase& c) const
    {
        std::vector<Coord> w;
        for (const auto& col : c.Branches)
            w.push_back(col->Width);
        return w;
    }
};

TEST_F(CaseTest, DefaultLabels)
{
    EXPECT_EQ(PlaceNew<TCase>(3, true).Labels, (QStringList{"Fall 1", "Fall 2", "sonst"}));
    top.Clear();
    EXPECT_EQ(PlaceNew<TCase>(3, false).Labels, (QStringList{"Fall 1", "Fall 2", "Fall 3"}));
    top.Clear();
    EXPECT_EQ(PlaceNew<TCase>(11, false).Labels.last(), "Fall 11");
}

TEST_F(CaseTest, WidthIsSharedEvenlyAndTheLastColumnTakesTheRest)
{
    TCase& c = PlaceNew<TCase>(3, false);
    c.Labels = QStringList{"a", "b", "c"}; // columns of the smallest width
    struct Row {
        Coord width;
        std::vector<Coord> columns;
    };
    const Row rows[] = {
        {500, {166, 166, 168}}, // 50 div 3 = 16 each, the rest to the last
        {450, {150, 150, 150}},
        {440, {147, 147, 146}}, // a shortfall is applied as well
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.width);
        c.CalcSize();
        ASSERT_EQ(Widths(c), (std::vector<Coord>{150, 150, 150}));
        c.SetCoord(CoordWidth, r.width);
        EXPECT_EQ(Widths(c), r.columns);
        EXPECT_EQ(c.Branches[2]->Left, 300 + r.columns[0] + r.columns[1]);
        EXPECT_EQ(c.Branches[2]->At(0).Width, r.columns[2]);
    }
}

TEST_F(CaseTest, ColumnsFitTheirLabelsOrTheirContent)
{
    TCase& c = PlaceNew<TCase>(3, true);
    c.Labels = QStringList{"a", QString(12, 'l'), "sonst"};
    c.Branches[2]->At(0).Lines = QStringList{QString(30, 'x')};
    top.Layout();
    EXPECT_EQ(Widths(c), (std::vector<Coord>{150, 220, 400}));
    EXPECT_EQ(c.Width, 770);
    ExpectLaidOut();
}

TEST_F(CaseTest, LabelsAreMeasuredInTheFontTheCanvasHolds)
{
    // A block with text in a large font in the first column leaves that font
    // on the measuring canvas, so every label after it is measured in it.
    TCase& c = PlaceNew<TCase>(2, false);
    const FontRec big = DefaultFont(30);
    TElement& b = c.Branches[0]->At(0);
    b.SetFont(big);
    b.Lines = QStringList{"x"};
    top.Layout();
    t.canvas.setFont(CanvasFont(big));
    const Coord label = t.canvas.textExtent("Fall 2").cx;
    ASSERT_GT(label + 100, 150);
    EXPECT_EQ(c.Branches[1]->Width, label + 100);
}

TEST_F(CaseTest, RoutingBySeparatorsHeadAndMissedColumns)
{
    TCase& c = PlaceNew<TCase>(3, true); // columns 300, 460, 620, 770
    const Coord y = c.Top + c.HeadHeight + 10;
    const pf::Point separator{460, y};
    top.InsertElement(TextBlock("r"), separator, 1);
    EXPECT_EQ(c.Branches[1]->At(0).Lines, QStringList{"r"}); // the right-hand column
    EXPECT_TRUE(c.Branches[0]->At(0).IsEmptyBlock());
    EXPECT_EQ(top.ElementAt(separator), &c.Branches[0]->At(0)); // the left-hand one
    EXPECT_EQ(top.ElementAt({460, c.Top + 5}), &c); // the head: the selector

    // In the head: before or after the case.
    top.InsertElement(TextBlock("after"), {400, c.Top + c.HeadHeight - 1}, 1);
    top.InsertElement(TextBlock("before"), {400, c.Top + c.HeadHeight - 1}, 0);
    ASSERT_EQ(top.Count(), 3);
    EXPECT_EQ(&top.At(1), &c);

    // Below the head but outside every column the element is taken and released.
    struct Probe final : TElement {
        bool* gone;
        explicit Probe(bool* g)
            : gone(g)
        {
        }
        ~Probe() override { *gone = true; }
        ElementKind Kind() const override { return ElementKind::Call; }
    };
    bool gone = false;
    top.InsertElement(std::make_unique<Probe>(&gone), {c.Left + c.Width + 1, c.Top + c.HeadHeight + 10}, 1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(top.Count(), 3);
    ExpectLaidOut();
}

TEST_F(CaseTest, CaseWithoutColumnsLaysOutAndDraws)
{
    // Only a damaged file holds one; nothing may reach for a missing column.
    auto c = std::make_unique<TCase>();
    c->SetCoord(CoordWidth, 300);
    TCase& ref = *c;
    top.Append(std::move(c));
    top.Layout();
    EXPECT_EQ(ref.Height, ref.HeadHeight); // the head alone
    EXPECT_EQ(ref.Width, 300);              // three times the empty text block
    pf::RecordingSurface s{t.measurer};
    top.Draw(s);
    int polygons = 0, lines = 0;
    for (const auto& op : s.ops()) {
        if (op.kind == pf::RecordedOp::Kind::Polygon) {
            ++polygons;
            EXPECT_EQ(op.v[2], 600); // the apex on the right edge
        }
        lines += op.kind == pf::RecordedOp::Kind::MoveTo;
    }
    EXPECT_EQ(polygons, 1);
    EXPECT_EQ(lines, 1); // the head's bottom line, no separator
    EXPECT_TRUE(top.InsertElement(TextBlock("x"), {350, ref.Top + ref.HeadHeight}, 1) >= 0);
    EXPECT_EQ(top.Count(), 1); // swallowed
}

} // namespace
