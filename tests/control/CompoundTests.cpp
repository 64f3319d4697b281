#include "ControlSupport.h"

namespace {

// Behaviour the decision, the loops and the case share, checked for each.
struct Compound : ControlFixture, ::testing::WithParamInterface<ElementKind> {
    // The compound alone in the diagram with its first child holding the
    // blocks "a" and "b" instead of the empty block.
    TElement& Build()
    {
        TElement& e = Prepend(CreateElement(GetParam()));
        top.InsertElement(TextBlock("a"), Center(e.Child(0).At(0)), 1);
        top.InsertElement(TextBlock("b"), Center(e.Child(0).At(0)), 1);
        EXPECT_EQ(e.Child(0).Count(), 2);
        return e;
    }
};

TEST_P(Compound, DeletingTheLastElementOfAChildLeavesAnEmptyBlock)
{
    TElement& e = Build();
    for (const char* which : {"a", "b"}) {
        SCOPED_TRACE(which);
        ResetSelectionGlobals();
        ASSERT_TRUE(top.SelectAt(Center(e.Child(0).At(0))));
        ASSERT_EQ(e.Child(0).At(0).Lines, QStringList{which});
        EXPECT_TRUE(top.DeleteSelected());
        EXPECT_EQ(SelectionOwner, nullptr);
    }
    ASSERT_EQ(e.Child(0).Count(), 1);
    EXPECT_TRUE(e.Child(0).At(0).IsEmptyBlock());
    EXPECT_EQ(e.Height, e.TextHeight);
    ExpectLaidOut();

    // Selected whole, the element goes and takes its content with it.
    ResetSelectionGlobals();
    ASSERT_TRUE(top.SelectInRect({0, 0, 5000, 5000}));
    EXPECT_TRUE(top.DeleteSelected());
    EXPECT_TRUE(top.IsEmpty());
}

TEST_P(Compound, RectangleLooksInsideUnlessWholeElementsWereTaken)
{
    // Only the decision searches its branches after the block above it was
    // taken whole.
    const bool searchesAfterMade = GetParam() == ElementKind::If;
    for (bool blockAbove : {false, true}) {
        SCOPED_TRACE(blockAbove);
        top.Clear();
        TElement& e = Build();
        if (blockAbove)
            Prepend(TextBlock("above"));
        const TElement& a = e.Child(0).At(0);
        ResetSelectionGlobals();
        const bool inside = !blockAbove || searchesAfterMade;
        // The full width down to "a": whole elements above, but not the
        // compound, nor anything beside or below "a".
        EXPECT_TRUE(top.SelectInRect({0, 0, top.Left + top.Width, a.Top + a.Height}));
        EXPECT_EQ(a.Selected, inside);
        EXPECT_FALSE(e.Selected);
        EXPECT_FALSE(e.Child(0).At(1).Selected);
        EXPECT_EQ(RectSelectionNested, inside);
        EXPECT_EQ(SelectionOwner, inside ? &e.Child(0) : &top);
        EXPECT_EQ(top.At(0).Selected, blockAbove);
    }
}

TEST_P(Compound, FormatComesFromTheFirstSelectedAndGoesToAllSelected)
{
    TElement& e = Build();
    TElement& a = e.Child(0).At(0);
    TStruktogramm& lastChild = e.Child(e.ChildCount() - 1);
    TElement& x = lastChild.At(lastChild.Count() - 1); // "b" in a loop
    a.HAlign = 3;
    x.HAlign = 2;
    x.Selected = true;
    FormatRec rec;
    ASSERT_TRUE(top.GetFormat(rec));
    EXPECT_EQ(rec.HAlign, 2);
    a.Selected = true; // comes first, in its sequence and among the children
    ASSERT_TRUE(top.GetFormat(rec));
    EXPECT_EQ(rec.HAlign, 3);
    e.Selected = true; // the element's own format first
    ASSERT_TRUE(top.GetFormat(rec));
    EXPECT_EQ(rec.HAlign, 1);

    e.Selected = false;
    FormatRec apply;
    apply.BorderLineWidth = 9;
    top.ApplyFormat(apply);
    EXPECT_EQ(a.BorderLineWidth, 9);
    EXPECT_EQ(x.BorderLineWidth, 9);
    EXPECT_EQ(e.BorderLineWidth, 4);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Compound, ::testing::ValuesIn(kCompoundKinds),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
