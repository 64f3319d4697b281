#include "PersistSupport.h"
#include "persist/DocumentFile.h"
#include "persist/TransferStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Undo : ::testing::Test {
    TestContext t;
    TDocument doc;

    // The file bytes of the document as it stands, with no selection shown.
    QByteArray Saved()
    {
        doc.Struktogramm->Layout();
        return WriteDocument(doc);
    }
};

TEST_F(Undo, UnselectsEverythingAndLaysOut)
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
    EXPECT_FALSE(doc.History.CanUndo());
    EXPECT_TRUE(doc.History.CanRedo());

    EXPECT_FALSE(RestoreUndoSnapshot(doc)) << "one step only";
    EXPECT_EQ(doc.Struktogramm.get(), &s);
    EXPECT_EQ(s.Count(), 2);
}

TEST_F(Undo, BringsBackTheWholePageWithItsPositionScaleAndFrame)
{
    doc.Title = "alt";
    doc.Comment = QStringList{"eins", "zwei"};
    AppendElement(*doc.Struktogramm, ElementKind::Block, {"a"});
    const QByteArray before = Saved();
    TakeUndoSnapshot(doc);

    doc.Title = "neu";
    doc.Comment = QStringList{"anders"};
    doc.TitleFont = Font("Courier New", 20);
    doc.CommentFont = Font("Courier New", 8);
    doc.DiagramLeft = 900;
    doc.DiagramTop = 20;
    doc.CenterHorz = true;
    doc.Scale = 2.0;
    doc.FrameVisible = false;
    doc.FrameWidth = 30;
    doc.BlockFont = Font("Courier New", 12);
    const QByteArray after = Saved();

    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(doc.DiagramLeft, 300);
    EXPECT_EQ(doc.Scale, 1.0);
    EXPECT_TRUE(doc.FrameVisible);
    EXPECT_FALSE(doc.CenterHorz);
    ASSERT_TRUE(RestoreRedoSnapshot(doc));
    EXPECT_EQ(Saved(), after);
    EXPECT_TRUE(doc.CenterHorz);
}

TEST_F(Undo, EveryElementClassSurvivesUndoAndRedo)
{
    BuildFixture(doc);
    doc.Struktogramm->DeselectAll();
    const QByteArray before = Saved();
    TakeUndoSnapshot(doc);
    doc.Struktogramm->Clear();
    const QByteArray cleared = Saved();

    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(Saved(), before);
    ASSERT_TRUE(RestoreRedoSnapshot(doc));
    EXPECT_EQ(Saved(), cleared);
    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(Saved(), before);
}

// Ten changes of different kinds, each after its snapshot; every undo must
// give the bytes of the state before its change, every redo those after it.
TEST_F(Undo, StepsBackAndForthThroughMixedChanges)
{
    MemoryStream transfer;
    // Cut and paste take their snapshot themselves, as the program's changes do.
    struct Change {
        bool snapshotsItself;
        std::function<void()> run;
    };
    const std::vector<Change> changes = {
        {false, [&] { AppendElement(*doc.Struktogramm, ElementKind::Block, {"eins"}); }},
        {false, [&] { AppendElement(*doc.Struktogramm, ElementKind::If, {"b?"}).InitContent(); }},
        {false, [&] { doc.Title = "Titel"; }},
        {false, [&] { doc.Struktogramm->At(0).Lines = QStringList{"geändert", "zwei"}; }},
        {true,
         [&] {
             doc.Struktogramm->At(0).SetSelected(true);
             CutSelection(doc, doc.Struktogramm.get(), transfer);
         }},
        {true, [&] { PasteTransfer(doc, transfer, {310, 9000}, 1); }},
        {false,
         [&] {
             doc.Scale = 0.5;
             doc.DiagramLeft = 700;
         }},
        {false, [&] { AppendElement(*doc.Struktogramm, ElementKind::Case, {"x"}).InitContent(); }},
        {false,
         [&] {
             doc.Comment = QStringList{"k1", "k2"};
             doc.FrameVisible = false;
         }},
        {false,
         [&] {
             doc.Struktogramm->At(1).SetSelected(true);
             doc.Struktogramm->DeleteSelected();
         }},
    };
    std::vector<QByteArray> states{Saved()};
    for (const Change& change : changes) {
        if (!change.snapshotsItself)
            TakeUndoSnapshot(doc);
        change.run();
        doc.Struktogramm->DeselectAll();
        states.push_back(Saved());
    }
    ASSERT_EQ(doc.History.UndoSteps(), changes.size());

    for (std::size_t i = changes.size(); i-- > 0;) {
        ASSERT_TRUE(RestoreUndoSnapshot(doc));
        EXPECT_EQ(Saved(), states[i]) << "undo back to state " << i;
    }
    EXPECT_FALSE(RestoreUndoSnapshot(doc));
    for (std::size_t i = 1; i <= 5; ++i) {
        ASSERT_TRUE(RestoreRedoSnapshot(doc));
        EXPECT_EQ(Saved(), states[i]) << "redo to state " << i;
    }

    // A new change ends the redo steps; undo still knows what came before.
    TakeUndoSnapshot(doc);
    doc.Title = "anders";
    EXPECT_FALSE(doc.History.CanRedo());
    EXPECT_FALSE(RestoreRedoSnapshot(doc));
    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(Saved(), states[5]);
    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(Saved(), states[4]);
}

TEST_F(Undo, KeepsAHundredStepsAndDropsTheOldest)
{
    for (int i = 0; i < 105; ++i) {
        TakeUndoSnapshot(doc);
        doc.Title = QString::number(i);
    }
    EXPECT_EQ(doc.History.UndoSteps(), 100u);
    while (RestoreUndoSnapshot(doc)) {
    }
    EXPECT_EQ(doc.Title, "4") << "the five oldest steps are gone";
}

TEST_F(Undo, MemoryBoundDropsOldStepsButKeepsTheNewest)
{
    for (int i = 0; i < 200; ++i)
        AppendElement(*doc.Struktogramm, ElementKind::Block, {QString(100, QLatin1Char('x'))});
    TakeUndoSnapshot(doc);
    const std::size_t oneStep = doc.History.Bytes();
    ASSERT_GT(oneStep, 200u * 200u) << "the texts count";
    doc.History.Clear();

    doc.History.SetLimits(UndoHistory::DefaultMaxSteps, oneStep * 3 + oneStep / 2);
    for (int i = 0; i < 10; ++i) {
        TakeUndoSnapshot(doc);
        doc.Title = QString::number(i);
    }
    EXPECT_EQ(doc.History.UndoSteps(), 3u);
    EXPECT_LE(doc.History.Bytes(), oneStep * 3 + oneStep / 2);

    doc.History.SetLimits(UndoHistory::DefaultMaxSteps, 1);
    EXPECT_EQ(doc.History.UndoSteps(), 1u);
    ASSERT_TRUE(RestoreUndoSnapshot(doc));
    EXPECT_EQ(doc.Title, "8");
}

} // namespace
