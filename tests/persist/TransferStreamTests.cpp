#include "PersistSupport.h"
#include "persist/TransferStream.h"

#include <gtest/gtest.h>

namespace {

// The texts of a sequence's elements: the first line, "_" for an empty block.
QString Texts(const TStruktogramm& s)
{
    QStringList out;
    for (int i = 0; i < s.Count(); ++i)
        out << (s.At(i).Lines.isEmpty() ? QString("_") : s.At(i).Lines.first());
    return out.join(',');
}

struct Transfer : ::testing::Test {
    TestContext t;
    TDocument doc;
    MemoryStream transfer;
    TStruktogramm& s = *doc.Struktogramm; // until an undo replaces it

    // Blocks of one line each, 80 high: the first at 400-480, the next at 480-560, ...
    void Fill(TDocument& d, std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            AppendElement(*d.Struktogramm, ElementKind::Block, {text});
    }

    // The transfer stream gets the blocks "a" and "b" of this document.
    void CopyTwoBlocks()
    {
        Fill(doc, {"a", "b"});
        s.At(0).SetSelected(true);
        s.At(1).SetSelected(true);
        ASSERT_TRUE(CopySelection(&s, transfer));
    }
};

TEST_F(Transfer, CopiedBlocksPasteInTheirOrder)
{
    Fill(doc, {"a", "b", "c"});
    s.At(1).SetSelected(true);
    s.At(2).SetSelected(true);
    ASSERT_TRUE(CopySelection(&s, transfer));
    EXPECT_EQ(Texts(s), "a,b,c");
    EXPECT_TRUE(CopySelectedOnly);
    // Two class identities with their records (one line of one character), one end mark.
    const qsizetype record = 4 + 2 + 3 + 259 + 6;
    const QByteArray& b = transfer.Data();
    ASSERT_EQ(b.size(), 2 * record + 2);
    EXPECT_EQ(b.left(9), Bytes({2, 0, 0, 0, 1, 0, 1, 0, 'b'}));
    EXPECT_EQ(b.mid(record, 9), Bytes({2, 0, 0, 0, 1, 0, 1, 0, 'c'}));
    EXPECT_EQ(b.right(2), Bytes({0, 0}));

    struct Case {
        Coord y;
        std::uint8_t mode;
        const char* result;
    };
    const Case cases[] = {
        {440, 1, "a,b,c,b,c"},   // inside a: after it
        {440, 0, "b,c,a,b,c"},   // inside a: before it
        {480, 1, "a,b,c,b,c"},   // the border a/b belongs to a
        {400, 1, "b,c,a,b,c"},   // on the first element's top: the front, whatever the mode
        {100, 0, "b,c,a,b,c"},
        {9000, 1, "a,b,c,b,c"},  // below the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "/" + std::to_string(c.mode));
        TDocument other; // the same stream pastes into any diagram, again and again
        Fill(other, {"a", "b", "c"});
        ASSERT_TRUE(PasteTransfer(other, transfer, {310, c.y}, c.mode));
        const TStruktogramm& o = *other.Struktogramm;
        EXPECT_EQ(Texts(o), c.result);
        EXPECT_EQ(o.At(4).Top, 720) << "laid out";
        EXPECT_EQ(o.Height, 400);
        for (int i = 0; i < o.Count(); ++i)
            EXPECT_FALSE(o.At(i).Selected) << i;
    }
}

TEST_F(Transfer, CopyWithoutSelectionKeepsTheStream)
{
    Fill(doc, {"a"});
    transfer.Write("xyz", 3);
    EXPECT_FALSE(CopySelection(nullptr, transfer));
    EXPECT_FALSE(CutSelection(doc, nullptr, transfer));
    EXPECT_EQ(transfer.Data(), QByteArray("xyz"));
    EXPECT_EQ(Texts(s), "a");
    EXPECT_FALSE(doc.History.CanUndo());
}

TEST_F(Transfer, DecisionPastedIntoLoopBodyBringsItsBranches)
{
    auto& loop = static_cast<TLoop&>(AppendElement(s, ElementKind::While, {"w"}));
    auto& d = static_cast<TIf&>(AppendElement(s, ElementKind::If, {"c"}));
    d.YesBranch->At(0).Lines = QStringList{"y"};
    AppendElement(*d.NoBranch, ElementKind::Call, {"n"});
    s.Layout();
    d.SetSelected(true);
    ASSERT_TRUE(CopySelection(&s, transfer));

    const TElement& placeholder = loop.Body->At(0);
    ASSERT_TRUE(placeholder.IsEmptyBlock());
    const pf::Point inBody{placeholder.Left + 10, placeholder.Top + 10};
    ASSERT_TRUE(PasteTransfer(doc, transfer, inBody, 1));

    ASSERT_EQ(loop.Body->Count(), 2);
    EXPECT_TRUE(loop.Body->At(0).IsEmptyBlock()) << "the placeholder stays";
    ASSERT_EQ(loop.Body->At(1).Kind(), ElementKind::If);
    const auto& pasted = static_cast<const TIf&>(loop.Body->At(1));
    EXPECT_EQ(pasted.Lines, QStringList{"c"});
    EXPECT_FALSE(pasted.Selected);
    EXPECT_EQ(Texts(*pasted.YesBranch), "y");
    EXPECT_EQ(Texts(*pasted.NoBranch), "_,n");
    // Laid out anew inside the body.
    EXPECT_EQ(pasted.Left, loop.Body->Left);
    EXPECT_EQ(pasted.YesBranch->Left, pasted.Left);
    EXPECT_EQ(pasted.YesBranch->Top, pasted.Top + pasted.HeadHeight);
    EXPECT_EQ(pasted.NoBranch->Left, pasted.Left + pasted.YesBranch->Width);
    EXPECT_EQ(pasted.YesBranch->Width + pasted.NoBranch->Width, pasted.Width);
    EXPECT_GT(pasted.NoBranch->At(1).Top, pasted.NoBranch->At(0).Top);
    EXPECT_EQ(Texts(s), "w,c") << "the original stays where it was";
}

TEST_F(Transfer, PasteIntoAnEmptyDiagramTakesItsOrigin)
{
    CopyTwoBlocks();
    TDocument empty;
    ASSERT_TRUE(PasteTransfer(empty, transfer, {5000, 5000}, 0));
    ASSERT_EQ(Texts(*empty.Struktogramm), "a,b");
    EXPECT_EQ(empty.Struktogramm->At(0).Left, 300);
    EXPECT_EQ(empty.Struktogramm->At(0).Top, 400);
    TDocument untouched;
    MemoryStream nothing;
    EXPECT_FALSE(PasteTransfer(untouched, nothing, {0, 0}, 0));
    EXPECT_FALSE(untouched.History.CanUndo()) << "no paste, no snapshot";
}

TEST_F(Transfer, PasteOutsideEveryCaseColumnDropsTheElements)
{
    Fill(doc, {"x"});
    s.At(0).SetSelected(true);
    CopySelection(&s, transfer);
    TDocument target;
    auto& c = static_cast<TCase&>(AppendElement(*target.Struktogramm, ElementKind::Case));
    TStruktogramm& t = *target.Struktogramm;
    // Below the head but right of the last column.
    const pf::Point beside{c.Left + c.Width + 10, c.Top + c.HeadHeight + 10};
    transfer.Seek(0);
    EXPECT_TRUE(PasteFromStream(t, transfer, beside, 1));
    EXPECT_EQ(t.Count(), 1);
    for (const auto& branch : c.Branches)
        EXPECT_EQ(Texts(*branch), "_");
    // On the head the elements go next to the case.
    transfer.Seek(0);
    EXPECT_FALSE(PasteFromStream(t, transfer, {c.Left + 10, c.Top + 10}, 1));
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.At(1).Lines, QStringList{"x"});
}

TEST_F(Transfer, FourteenPointElementKeepsFontAndLineHeight)
{
    Fill(doc, {"a", "b"});
    TElement& big = AppendElement(s, ElementKind::Call, {"groß"});
    big.SetFont(Font("Arial", 14));
    s.Layout();
    auto expectBig = [this](const char* when) {
        SCOPED_TRACE(when);
        const TStruktogramm& now = *doc.Struktogramm; // undo replaces the sequence
        ASSERT_EQ(now.Count(), 3);
        const TElement& e = now.At(2);
        EXPECT_EQ(e.Kind(), ElementKind::Call);
        EXPECT_EQ(e.Font, Font("Arial", 14));
        EXPECT_EQ(e.LineHeight, 54);
        EXPECT_EQ(e.Height, 54 + 2 * TextMarginY);
    };

    big.SetSelected(true);
    ASSERT_TRUE(CutSelection(doc, &s, transfer));
    EXPECT_EQ(Texts(s), "a,b");
    EXPECT_EQ(SelectionOwner, nullptr);
    ASSERT_TRUE(PasteTransfer(doc, transfer, {310, 9000}, 1));
    expectBig("after cut and paste");
    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(Texts(*doc.Struktogramm), "a,b");

    TStruktogramm& restored = *doc.Struktogramm;
    ASSERT_TRUE(PasteTransfer(doc, transfer, {310, 9000}, 1));
    restored.At(2).SetSelected(true);
    ASSERT_TRUE(CutSelection(doc, &restored, transfer));
    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    expectBig("after undoing a cut");
}

TEST_F(Transfer, DamagedStreamPastesNothing)
{
    CopyTwoBlocks();
    MemoryStream cut;
    cut.Write(transfer.Data().constData(), transfer.Size() - 3);
    cut.Seek(0);
    EXPECT_THROW(PasteFromStream(s, cut, {310, 9000}, 1), DocumentError);
    EXPECT_EQ(Texts(s), "a,b");
}

} // namespace
