#include "DialogSupport.h"
#include "app/CaseEditDialog.h"
#include "model/Blocks.h"
#include "model/Case.h"
#include "model/Sequence.h"
#include "platform/Questions.h"
#include "support/TestContext.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct CaseEdit : ::testing::Test {
    TestContext t;
    TCaseEditDlg dlg;

    static std::unique_ptr<TCase> MakeCase(int count, bool otherwise)
    {
        auto c = std::make_unique<TCase>();
        c->CaseCount = static_cast<std::int16_t>(count);
        c->HasOtherwise = otherwise;
        c->InitContent();
        return c;
    }

    QStringList Column(int column) const
    {
        QStringList texts;
        for (int r = 0; r < dlg.CaseGrid->rowCount(); ++r)
            texts << dlg.CaseGrid->item(r, column)->text();
        return texts;
    }
};

TEST_F(CaseEdit, RowsNameTheBranchesBesideTheirLabels)
{
    auto c = MakeCase(4, true);
    c->Labels[1] = "x > 3";
    dlg.Fill(*c);
    EXPECT_EQ(Column(0), (QStringList{"Fall 1", "Fall 2", "Fall 3", "Else-Zweig"}));
    EXPECT_EQ(Column(1), (QStringList{"Fall 1", "x > 3", "Fall 3", "sonst"}));
    ASSERT_TRUE(ShowActive(dlg));
    EXPECT_EQ(dlg.CaseGrid->columnWidth(0), 100);
    EXPECT_EQ(dlg.CaseGrid->columnWidth(1), dlg.CaseGrid->viewport()->width() - 100);
    EXPECT_FALSE(dlg.CaseGrid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dlg.CaseGrid->item(0, 1)->flags() & Qt::ItemIsEditable);

    auto plain = MakeCase(2, false);
    dlg.Fill(*plain);
    EXPECT_EQ(Column(0), (QStringList{"Fall 1", "Fall 2"})) << "refilled completely";
}

TEST_F(CaseEdit, ColumnsFitTheVisibleWidthWhateverTheNumberOfBranches)
{
    for (int count : {2, 6, 7, 9}) {
        SCOPED_TRACE(count);
        auto c = MakeCase(count, true);
        dlg.Fill(*c);
        ASSERT_TRUE(ShowActive(dlg));
        dlg.CaseGrid->setCurrentCell(count - 1, 1); // the last row scrolled into view
        QApplication::processEvents();
        const QTableWidget& grid = *dlg.CaseGrid;
        EXPECT_EQ(grid.columnViewportPosition(0), 0) << "branch names in view";
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(grid.columnWidth(0), 100);
        EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width());
        dlg.hide();
    }
}

TEST_F(CaseEdit, LabelsReachTheCaseAsTyped)
{
    auto c = MakeCase(3, true);
    dlg.Fill(*c);
    ASSERT_TRUE(ShowActive(dlg));
    dlg.CaseGrid->item(0, 1)->setText("");
    dlg.CaseGrid->item(2, 1)->setText("  sonst  ");
    // A cell still being edited when OK is pressed counts too.
    dlg.CaseGrid->setCurrentCell(1, 1);
    dlg.CaseGrid->editItem(dlg.CaseGrid->item(1, 1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "a = 1");
    dlg.Apply(*c);
    EXPECT_EQ(c->Labels, (QStringList{"", "a = 1", "  sonst  "}));
}

TEST_F(CaseEdit, CancelKeepsTheLabelsAndOkTakesThem)
{
    auto c = MakeCase(2, false);
    const QStringList before = c->Labels;
    QTimer::singleShot(0, &dlg, [this] {
        dlg.CaseGrid->item(0, 1)->setText("neu");
        dlg.CancelBtn->click();
    });
    EXPECT_FALSE(dlg.Edit(*c));
    EXPECT_EQ(c->Labels, before);

    QTimer::singleShot(0, &dlg, [this] {
        dlg.CaseGrid->item(1, 1)->setText("zwei");
        dlg.OKBtn->click();
    });
    EXPECT_TRUE(dlg.Edit(*c));
    EXPECT_EQ(c->Labels, (QStringList{"Fall 1", "zwei"}));
}

// Answers every question with the answer set, and keeps the questions.
struct Answering : pf::Questions {
    pf::Answer answer = pf::Answer::Yes;
    QStringList asked;
    Answering() { pf::SetUserQuestions(this); }
    ~Answering() override { pf::SetUserQuestions(nullptr); }
    pf::Answer AskYesNoCancel(QWidget*, const QString& text) override
    {
        asked << text;
        return answer;
    }
    void ShowError(QWidget*, const QString& text) override { asked << text; }
};

TEST_F(CaseEdit, BranchesAreInsertedAndRemovedWithinTwoToNine)
{
    Answering questions;
    auto c = MakeCase(3, true);
    // The second branch holds a statement.
    auto block = std::make_unique<TBlock>();
    block->Lines = QStringList{"x := 1"};
    TStruktogramm& second = *c->Branches[1];
    second.Clear();
    second.Append(std::move(block));
    const TStruktogramm* secondBefore = &second;
    dlg.Fill(*c);
    EXPECT_TRUE(dlg.OtherwiseBox->isChecked());

    // After the current row; from the otherwise branch, before it.
    dlg.CaseGrid->setCurrentCell(0, 1);
    dlg.InsertBtn->click();
    EXPECT_EQ(Column(0), (QStringList{"Fall 1", "Fall 2", "Fall 3", "Else-Zweig"}));
    EXPECT_EQ(Column(1), (QStringList{"Fall 1", "Fall 2", "Fall 2", "sonst"}));
    EXPECT_EQ(dlg.CaseGrid->currentRow(), 1);
    dlg.CaseGrid->setCurrentCell(3, 1);
    dlg.InsertBtn->click();
    EXPECT_EQ(Column(1), (QStringList{"Fall 1", "Fall 2", "Fall 2", "Fall 4", "sonst"}));
    while (dlg.InsertBtn->isEnabled())
        dlg.InsertBtn->click();
    EXPECT_EQ(dlg.CaseGrid->rowCount(), 9);
    EXPECT_FALSE(dlg.InsertBtn->isEnabled());
    EXPECT_TRUE(dlg.OtherwiseBox->isEnabled()) << "the otherwise branch can still go";
    EXPECT_EQ(Column(0).last(), "Else-Zweig");

    // An empty branch goes without a question; one with a statement asks.
    while (dlg.CaseGrid->rowCount() > 5) {
        dlg.CaseGrid->setCurrentCell(4, 1);
        dlg.RemoveBtn->click();
    }
    EXPECT_TRUE(questions.asked.isEmpty());
    dlg.CaseGrid->setCurrentCell(2, 1); // the branch with the statement
    questions.answer = pf::Answer::No;
    dlg.RemoveBtn->click();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0], "Der Zweig „Fall 3“ enthält Anweisungen. Soll er mit ihnen entfernt werden?");
    EXPECT_EQ(dlg.CaseGrid->rowCount(), 5);
    // The otherwise branch off and on again: "sonst" comes back empty.
    dlg.OtherwiseBox->click();
    EXPECT_FALSE(dlg.OtherwiseBox->isChecked());
    EXPECT_EQ(Column(0), (QStringList{"Fall 1", "Fall 2", "Fall 3", "Fall 4"}));
    dlg.OtherwiseBox->click();
    EXPECT_EQ(Column(1), (QStringList{"Fall 1", "Fall 2", "Fall 2", "Fall 4", "sonst"}));

    int snapshots = 0;
    dlg.Apply(*c, [&] { ++snapshots; });
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(c->CaseCount, 5);
    EXPECT_TRUE(c->HasOtherwise);
    ASSERT_EQ(c->Branches.size(), 5u);
    EXPECT_EQ(c->Labels, (QStringList{"Fall 1", "Fall 2", "Fall 2", "Fall 4", "sonst"}));
    EXPECT_EQ(c->Branches[2].get(), secondBefore) << "the branch with its statement, moved";
    for (int i : {0, 1, 3, 4}) {
        ASSERT_EQ(c->Branches[i]->Count(), 1);
        EXPECT_TRUE(c->Branches[i]->At(0).IsEmptyBlock());
    }

    // Down to two branches, never fewer; labels alone take no snapshot.
    dlg.Fill(*c);
    questions.answer = pf::Answer::Yes;
    while (dlg.RemoveBtn->isEnabled())
        dlg.RemoveBtn->click();
    EXPECT_EQ(dlg.CaseGrid->rowCount(), 2);
    EXPECT_FALSE(dlg.OtherwiseBox->isEnabled()) << "removing it would leave one branch";
    dlg.Apply(*c, [&] { ++snapshots; });
    EXPECT_EQ(snapshots, 2);
    EXPECT_EQ(c->Branches.size(), 2u);
    dlg.Fill(*c);
    dlg.CaseGrid->item(0, 1)->setText("neu");
    dlg.Apply(*c, [&] { ++snapshots; });
    EXPECT_EQ(snapshots, 2);
    EXPECT_EQ(c->Labels.first(), "neu");
}

TEST_F(CaseEdit, HelpButtonAsksForItsTopic)
{
    QSignalSpy spy(&dlg, &TCaseEditDlg::HelpRequested);
    dlg.HelpBtn->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "case_block");
}

} // namespace
