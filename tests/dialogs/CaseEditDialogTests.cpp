#include "DialogSupport.h"
#include "app/CaseEditDialog.h"
#include "model/Case.h"
#include "support/TestContext.h"

#include <QPushButton>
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
    EXPECT_EQ(dlg.CaseGrid->columnWidth(0), 100);
    EXPECT_EQ(dlg.CaseGrid->columnWidth(1), dlg.CaseGrid->width() - 100);
    EXPECT_FALSE(dlg.CaseGrid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dlg.CaseGrid->item(0, 1)->flags() & Qt::ItemIsEditable);

    auto plain = MakeCase(2, false);
    dlg.Fill(*plain);
    EXPECT_EQ(Column(0), (QStringList{"Fall 1", "Fall 2"})) << "refilled completely";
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

TEST_F(CaseEdit, HelpButtonAsksForItsTopic)
{
    QSignalSpy spy(&dlg, &TCaseEditDlg::HelpRequested);
    dlg.HelpBtn->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "case_block");
}

} // namespace
