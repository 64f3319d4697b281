#include "AppSupport.h"

#include "model/Case.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString TooFew = QString::fromUtf8("Eine Case-Anweisung muß mindestens\n2 Fälle behandeln !");

struct CaseDialog : ::testing::Test {
    CaseDialog()
    {
        dlg.show();
        dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }

    void Type(const QString& text)
    {
        QLineEdit& edit = dlg.NumBlocksEdit();
        edit.setFocus();
        edit.selectAll();
        if (text.isEmpty())
            QTest::keyClick(&edit, Qt::Key_Delete);
        else
            QTest::keyClicks(&edit, text);
    }

    AppQuestions questions;
    TCaseDlg dlg;
};

TEST_F(CaseDialog, StartsWithThreeBranchesAndAnElseBranch)
{
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Case-Block erzeugen"));
    EXPECT_EQ(dlg.NumBlocksEdit().text(), QStringLiteral("3"));
    EXPECT_TRUE(dlg.HasElseBlockCheckBox().isChecked());
    EXPECT_EQ(dlg.HasElseBlockCheckBox().text(), QStringLiteral("mit Else-Zweig"));
    EXPECT_EQ(dlg.Shape().CaseCount, 3);
}

TEST_F(CaseDialog, TypingRightAwayReplacesTheNumber)
{
    for (const char* typed : {"7", "4"}) {
        SCOPED_TRACE(typed);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_TRUE(dlg.NumBlocksEdit().hasFocus());
        EXPECT_EQ(dlg.NumBlocksEdit().selectedText(), dlg.NumBlocksEdit().text());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString::fromLatin1(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.Shape().CaseCount, QString::fromLatin1(typed).toInt());
    }
}

TEST_F(CaseDialog, FewerThanTwoBranchesNeverGetThrough)
{
    enum Path { TabAway, OkButton, OkShortCut, ReturnKey };
    const std::pair<Path, const char*> paths[] = {{TabAway, "focus leaves the field"},
                                                  {OkButton, "OK button"},
                                                  {OkShortCut, "Alt+O"},
                                                  {ReturnKey, "Return in the field"}};
    for (const QString& value : {QStringLiteral("0"), QStringLiteral("1"), QString()}) {
        for (const auto& [path, name] : paths) {
            SCOPED_TRACE(std::string(name) + " with '" + value.toStdString() + "'");
            questions.Errors.clear();
            Type(value);
            ASSERT_EQ(dlg.NumBlocksEdit().text(), value);

            if (path == TabAway)
                QTest::keyClick(&dlg.NumBlocksEdit(), Qt::Key_Tab);
            else if (path == OkButton)
                QTest::mouseClick(&dlg.OKBtn(), Qt::LeftButton);
            else if (path == OkShortCut) {
                QTest::keyClick(&dlg.NumBlocksEdit(), Qt::Key_O, Qt::AltModifier);
                QTest::qWait(300); // the short-cut's animated click
            }
            else
                QTest::keyClick(&dlg.NumBlocksEdit(), Qt::Key_Return);
            QApplication::processEvents();

            EXPECT_EQ(questions.Errors, std::vector<QString>{TooFew});
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(dlg.NumBlocksEdit().hasFocus());
        }
    }
}

TEST_F(CaseDialog, TwoToNineAreTaken)
{
    for (const char* value : {"2", "9"}) {
        SCOPED_TRACE(value);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        Type(QString::fromLatin1(value));
        QTest::keyClick(&dlg.NumBlocksEdit(), Qt::Key_Tab); // leaving the field says nothing
        EXPECT_TRUE(dlg.HasElseBlockCheckBox().hasFocus());
        QTest::mouseClick(&dlg.OKBtn(), Qt::LeftButton);
        EXPECT_TRUE(questions.Errors.empty());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Shape().CaseCount, QString::fromLatin1(value).toInt());
    }
}

TEST_F(CaseDialog, CancelTakesNoValueAndAsksNothing)
{
    Type(QStringLiteral("1"));
    QCheckBox& box = dlg.HasElseBlockCheckBox();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2)); // keeps the focus in the field
    EXPECT_FALSE(dlg.HasElseBlockCheckBox().isChecked());
    EXPECT_TRUE(dlg.NumBlocksEdit().hasFocus());
    QTest::mouseClick(&dlg.CancelBtn(), Qt::LeftButton);
    EXPECT_TRUE(questions.Errors.empty());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(CaseQuestion, MainWindowShowsTheDialogAndItKeepsItsValues)
{
    AppScene scene;
    TCaseDlg& dlg = *scene.caseDlg;
    QTimer::singleShot(0, &dlg, [&dlg] {
        dlg.NumBlocksEdit().setText(QStringLiteral("5"));
        dlg.HasElseBlockCheckBox().setChecked(false);
        dlg.OKBtn().click();
    });
    const std::optional<CaseShape> shape = scene.form.AskCaseShape();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->CaseCount, 5);
    EXPECT_FALSE(shape->HasOtherwise);

    QTimer::singleShot(0, &dlg, [&dlg] { dlg.CancelBtn().click(); });
    EXPECT_FALSE(scene.form.AskCaseShape());
    EXPECT_EQ(dlg.NumBlocksEdit().text(), QStringLiteral("5"));
    EXPECT_FALSE(dlg.HasElseBlockCheckBox().isChecked());

    // Through the case tool: a click into a diagram builds the case as answered.
    TMDIChild& w = scene.NewWindow();
    QTimer::singleShot(0, &dlg, [&dlg] {
        dlg.NumBlocksEdit().setText(QStringLiteral("4"));
        dlg.HasElseBlockCheckBox().setChecked(true);
        dlg.OKBtn().click();
    });
    scene.Click(w, ToolCase, QPoint(200, 220));
    ASSERT_EQ(w.Struktogramm().Count(), 1);
    const auto* c = dynamic_cast<const TCase*>(&w.Struktogramm().At(0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CaseCount, 4);
    EXPECT_TRUE(c->HasOtherwise);
}

} // namespace
