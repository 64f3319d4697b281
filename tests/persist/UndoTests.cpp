#include "PersistSupport.h"
#include "persist/TransferStream.h"

#include <gtest/gtest.h>

namespace {

struct Undo : ::testing::Test {
    TestContext t;
    TDocument doc;
};

TEST_F(Undo, SnapshotHoldsThePageFieldsInItsOwnOrder)
{
    doc.TitleLeft = 350;
    doc.TitleTop = -2;
    doc.Title = "Tü";
    doc.Comment = QStringList{"k"};
    doc.TitleFont = Font("Courier New", 16, FontRec::Bold);
    doc.CommentFont = Font("Arial", 9);
    CopySelectedOnly = true;
    TakeUndoSnapshot(doc);
    EXPECT_FALSE(CopySelectedOnly);

    QByteArray title(256, '\0');
    title[0] = 2;
    title[1] = 'T';
    title[2] = static_cast<char>(0xFC);
    QByteArray expected = Le16(350) + Le16(-2);
    expected += FontBytes("Arial", 9, 0); // the comment font first
    expected += FontBytes("Courier New", 16, FontRec::Bold);
    expected += title;
    expected += Le16(1) + Le16(1) + "k";
    expected += Le16(0); // the empty diagram: its end mark
    EXPECT_EQ(doc.UndoStream.Data(), expected);
}

TEST_F(Undo, WorksOnceAndUnselectsEverything)
{
    TStruktogramm& before = *doc.Struktogramm;
    AppendElement(before, ElementKind::Block, {"a"});
    AppendElement(before, ElementKind::While, {"w"});
    before.At(1).SetSelected(true);
    TakeUndoSnapshot(doc);
    AppendElement(before, ElementKind::Block, {"neu"});

    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    const TStruktogramm& s = *doc.Struktogramm;
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.At(0).Lines, QStringList{"a"});
    EXPECT_EQ(s.At(1).Kind(), ElementKind::While);
    const auto& loop = static_cast<const TLoop&>(s.At(1));
    ASSERT_EQ(loop.Body->Count(), 1);
    EXPECT_FALSE(loop.Selected);
    EXPECT_FALSE(loop.Body->At(0).Selected);
    EXPECT_EQ(s.At(1).Top, s.At(0).Top + s.At(0).Height) << "laid out";
    EXPECT_TRUE(doc.UndoStream.IsEmpty());

    EXPECT_FALSE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(doc.Struktogramm.get(), &s);
    EXPECT_EQ(s.Count(), 2);
}

TEST_F(Undo, BringsBackTitleAndCommentButNotPositionOrScale)
{
    doc.Title = "alt";
    doc.Comment = QStringList{"eins", "zwei"};
    doc.TitleLeft = 350;
    doc.TitleTop = 450;
    AppendElement(*doc.Struktogramm, ElementKind::Block, {"a"});
    TakeUndoSnapshot(doc);

    doc.Title = "neu";
    doc.Comment = QStringList{"anders"};
    doc.TitleFont = Font("Courier New", 20);
    doc.CommentFont = Font("Courier New", 8);
    doc.DiagramLeft = 900;
    doc.Scale = 2.0;
    doc.FrameVisible = false;
    doc.BlockFont = Font("Courier New", 12);

    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(doc.Title, "alt");
    EXPECT_EQ(doc.Comment, (QStringList{"eins", "zwei"}));
    EXPECT_EQ(doc.TitleFont, Font("Arial", 14, FontRec::Bold));
    EXPECT_EQ(doc.CommentFont, Font("Arial", 10));
    EXPECT_EQ(doc.DiagramLeft, 900);
    EXPECT_EQ(doc.Scale, 2.0);
    EXPECT_FALSE(doc.FrameVisible);
    EXPECT_EQ(doc.BlockFont, Font("Courier New", 12));
    // The sequence starts at the title's corner until the next page layout.
    EXPECT_EQ(doc.Struktogramm->Left, 350);
    EXPECT_EQ(doc.Struktogramm->At(0).Top, 450);
}

TEST_F(Undo, EveryElementClassSurvives)
{
    BuildFixture(doc);
    doc.Struktogramm->DeselectAll();
    doc.Struktogramm->Layout();
    const QByteArray before = WriteDocument(doc);
    TakeUndoSnapshot(doc);
    doc.Struktogramm->Clear();

    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(WriteDocument(doc), before);
}

} // namespace
