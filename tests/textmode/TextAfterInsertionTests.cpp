// "Nach dem Einfügen beschriften": the block text dialog opens for every
// element a tool inserts, and the next click stores what was typed.
#include "TextModeSupport.h"

#include "app/CommandTable.h"
#include "app/Settings.h"
#include "model/Document.h"
#include "persist/DocumentFile.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString SettingKey = QLatin1String(SettingTextAfterInsertion);

struct TextAfterInsertion : TextMode {
    QAction& Setting() { return form.CommandAction(Command::EditTextAfterInsertion); }

    // Three statements, each inserted below the last with the statement
    // tool and typed right after when the dialog is open; then saved.
    QStringList InsertThreeTypingAfterEach(TMDIChild& w)
    {
        Dlg().Timer.setInterval(3600 * 1000); // the preview never helps
        form.PaletteAction(ToolBlock).trigger();
        QPoint at(200, 220);
        for (const QString& text : {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")}) {
            QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, at);
            TStruktogramm& top = w.Struktogramm();
            TElement& last = top.At(top.Count() - 1);
            EXPECT_EQ(w.TextMode, Setting().isChecked());
            if (w.TextMode) {
                EXPECT_EQ(w.TextElement, &last);
                EXPECT_TRUE(Dlg().isVisible());
                EXPECT_EQ(Memo().toPlainText(), QString());
                Type(text);
            }
            at = Middle(w, last);
        }
        const QString path = dir.filePath(w.Document().FileName);
        questions.SaveNames = {path};
        form.CommandAction(Command::FileSave).trigger();
        TDocument saved;
        LoadDocumentFile(path, saved);
        return Texts(*saved.Struktogramm);
    }

    QTemporaryDir dir;
};

TEST_F(TextAfterInsertion, EachInsertedElementGetsWhatWasTypedAfterIt)
{
    struct Case {
        bool on;
        QStringList saved;
    };
    // Without the dialog each new statement is empty and takes the place of
    // the empty one clicked on.
    for (const Case& c : {Case{true, {"eins", "zwei", "drei"}}, Case{false, {""}}}) {
        SCOPED_TRACE(c.on);
        Setting().setChecked(c.on);
        TMDIChild& w = NewWindow();
        EXPECT_EQ(InsertThreeTypingAfterEach(w), c.saved);
    }
}

TEST_F(TextAfterInsertion, ACaseGetsItsSelectorAndOneUndoStepTakesTheElementAway)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    Setting().setChecked(true);
    QTimer::singleShot(0, caseDlg, [this] { caseDlg->OKBtn().click(); });
    Click(w, ToolCase, Middle(w, a));
    ASSERT_EQ(w.Struktogramm().Count(), 2);
    TElement& kase = w.Struktogramm().At(1);
    ASSERT_EQ(kase.Kind(), ElementKind::Case);
    EXPECT_EQ(w.TextElement, &kase);
    EXPECT_TRUE(Dlg().AbfragenBtn->isVisible());
    Type(QStringLiteral("wahl"));
    QTest::mouseClick(Dlg().OKBtn, Qt::LeftButton);
    EXPECT_EQ(kase.Lines, QStringList{QStringLiteral("wahl")});

    form.CommandAction(Command::EditUndo).trigger();
    EXPECT_EQ(Texts(w.Struktogramm()), QStringList{"A"});
}

TEST_F(TextAfterInsertion, TheCommandIsCheckableKeptInTheSettingsAndOnByDefault)
{
    QAction& action = Setting();
    EXPECT_TRUE(action.isCheckable());
    EXPECT_TRUE(action.isEnabled());
    EXPECT_EQ(form.CommandCaption(Command::EditTextAfterInsertion), QString::fromUtf8("Nach dem Einfügen &beschriften"));
    const QList<QAction*> menus = form.menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    EXPECT_TRUE(menus[1]->menu()->actions().contains(&action)); // "Bearbeiten"

    ProgramSettings()->remove(SettingKey);
    {
        TMainForm fresh;
        EXPECT_TRUE(fresh.CommandAction(Command::EditTextAfterInsertion).isChecked());
        fresh.CommandAction(Command::EditTextAfterInsertion).trigger();
        EXPECT_FALSE(fresh.CommandAction(Command::EditTextAfterInsertion).isChecked());
    }
    EXPECT_FALSE(ProgramSettings()->value(SettingKey, true).toBool());
    {
        TMainForm next;
        EXPECT_FALSE(next.CommandAction(Command::EditTextAfterInsertion).isChecked());
        next.CommandAction(Command::EditTextAfterInsertion).trigger();
    }
    TMainForm last;
    EXPECT_TRUE(last.CommandAction(Command::EditTextAfterInsertion).isChecked());
}

// The settings of a test run are its own, never the user's.
TEST(TestSettings, LiveInATemporaryFolder)
{
    const QString file = ProgramSettings()->fileName();
    EXPECT_FALSE(file.startsWith(QDir::homePath() + QStringLiteral("/.config"))) << file.toStdString();
    EXPECT_TRUE(file.startsWith(QDir::tempPath())) << file.toStdString();
}

} // namespace
