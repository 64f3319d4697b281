// The edit commands while a text is being edited, and the help buttons of
// the dialogs.
#include "TextModeSupport.h"

#include "app/CaseEditDialog.h"
#include "app/HelpBrowser.h"
#include "app/HelpSystem.h"
#include "app/HelpWindow.h"

#include <QAction>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

using C = Command;

struct EditCommands : TextMode {
    // A window editing "A"; the transfer stream holds a copied element.
    TMDIChild& Arrange()
    {
        TMDIChild& w = NewWindow();
        TElement& a = AddBlock(w, QStringLiteral("A"));
        SelectByClick(w, a);
        form.EditCopy();
        EXPECT_FALSE(form.TransferStream().IsEmpty());
        transfer = form.TransferStream().Data();
        QGuiApplication::clipboard()->clear();
        OpenText(w, a);
        Memo().setPlainText(QStringLiteral("hallo welt"));
        return w;
    }

    // Selects characters [from, to) of the memo.
    void SelectInMemo(int from, int to)
    {
        QTextCursor c = Memo().textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        Memo().setTextCursor(c);
    }

    bool Enabled(C id) const { return form.CommandAction(id).isEnabled(); }

    QByteArray transfer;
};

TEST_F(EditCommands, CopyAndCutGoToTheSystemClipboardNotTheTransferStream)
{
    TMDIChild& w = Arrange();
    SelectInMemo(6, 10);
    Memo().setFocus();
    QTest::keyClick(&Memo(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("welt"));

    SelectInMemo(0, 5);
    form.EditCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hallo"));
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("hallo welt"));

    form.EditCut();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hallo"));
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral(" welt"));

    EXPECT_EQ(form.TransferStream().Data(), transfer);
    EXPECT_EQ(Texts(w.Struktogramm()), QStringList{"A"});
    EXPECT_TRUE(w.TextMode);
}

TEST_F(EditCommands, CutAndCopyFollowTheMemosSelectionPasteTheClipboard)
{
    TMDIChild& w = Arrange();
    // The element was selected before; text mode cleared that.
    EXPECT_EQ(w.SelectionSequence, nullptr);
    EXPECT_FALSE(Enabled(C::EditCut));
    EXPECT_FALSE(Enabled(C::EditCopy));
    EXPECT_FALSE(Enabled(C::EditPaste)); // the clipboard is empty, the transfer stream is not

    SelectInMemo(0, 3);
    EXPECT_TRUE(Enabled(C::EditCut));
    EXPECT_TRUE(Enabled(C::EditCopy));
    SelectInMemo(3, 3);
    EXPECT_FALSE(Enabled(C::EditCut));
    EXPECT_FALSE(Enabled(C::EditCopy));

    QGuiApplication::clipboard()->setText(QStringLiteral("eingefügt "));
    EXPECT_TRUE(Enabled(C::EditPaste));
    form.PasteButton().click(); // the toggle button pastes and stays up
    EXPECT_EQ(Memo().toPlainText(), QString::fromUtf8("haleingefügt lo welt"));
    EXPECT_FALSE(form.PasteButton().isChecked());
    EXPECT_FALSE(w.InPasteMode());
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(C::EditPaste));

    // Out of text mode the commands follow the diagram again.
    QTest::mouseClick(Dlg().OKBtn, Qt::LeftButton);
    EXPECT_FALSE(Enabled(C::EditCut));
    EXPECT_TRUE(Enabled(C::EditPaste));
}

TEST_F(EditCommands, UndoAndDeleteActOnTheMemo)
{
    TMDIChild& w = Arrange();
    Memo().moveCursor(QTextCursor::End);
    QTest::keyClicks(&Memo(), QStringLiteral("!"));
    form.EditUndo();
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("hallo welt"));

    SelectInMemo(5, 10);
    form.EditDelete();
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("hallo"));
    form.EditUndo();
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("hallo welt"));

    // The diagram is as it was: nothing deleted, no snapshot restored.
    EXPECT_TRUE(w.TextMode);
    ASSERT_EQ(w.Struktogramm().Count(), 1);
    EXPECT_EQ(w.TextElement, &w.Struktogramm().At(0));
    EXPECT_EQ(Texts(w.Struktogramm()), QStringList{"A"});
}

TEST_F(EditCommands, RedoActsOnTheMemoAndUndoWithNothingTypedLeavesTextModeAndGoesBackAStep)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("A"));
    TElement& b = AddBlock(w, QStringLiteral("B"));
    OpenText(w, b);
    QTest::keyClicks(&Memo(), QStringLiteral("!"));
    form.EditUndo();
    form.EditRedo();
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("B!"));
    form.EditUndo();
    EXPECT_TRUE(w.TextMode) << "the typing was taken back, not yet the diagram";

    // Nothing left to take back in the text: text mode ends and the
    // insertion of "B" is undone; redo brings back "B" and no empty step.
    form.EditUndo();
    EXPECT_FALSE(w.TextMode);
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_EQ(Texts(w.Struktogramm()), QStringList{"A"});
    EXPECT_EQ(w.Document().History.RedoSteps(), 1u);
    form.EditRedo();
    EXPECT_EQ(Texts(w.Struktogramm()), (QStringList{"A", "B"}));
    EXPECT_FALSE(form.CommandAction(C::EditRedo).isEnabled());
}

// The help buttons of the dialogs open their topics in the help window.
struct Help : TextMode {
    static void SetUpTestSuite()
    {
        static QTemporaryDir cache;
        ASSERT_TRUE(cache.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    }
    void TearDown() override { CloseHelp(); }

    static QString PageShown()
    {
        HelpWindow* help = ExistingHelpWindow();
        return help && help->isVisible() ? help->Browser()->source().fileName() : QString();
    }
};

TEST_F(Help, EveryDialogsHelpButtonReachesItsTopic)
{
    struct Case {
        const char* name;
        QPushButton* button;
        const char* page;
    };
    for (const Case& c :
         {Case{"block text", Dlg().HelpBtn, "d-block-beschriften.html"},
          Case{"case labels", forms.CaseEditDlg->HelpBtn, "d-case-block.html"},
          Case{"case creation", &forms.CaseDlg->HelpBtn(), "d-case-block.html"},
          Case{"diagram format", forms.FormatStrukDlg->HelpBtn, "d-struktogramm-format.html"},
          Case{"block format", forms.FormatBlockDlg->HelpBtn, "d-bloecke-formatieren.html"}}) {
        SCOPED_TRACE(c.name);
        CloseHelp();
        c.button->click();
        EXPECT_EQ(PageShown(), QString::fromLatin1(c.page));
    }
}

TEST_F(Help, FromTheModalFormatDialogAndTheOpenTextDialog)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    QString page;
    QTimer::singleShot(0, [&] {
        forms.FormatStrukDlg->HelpBtn->click();
        page = PageShown();
        forms.FormatStrukDlg->CancelBtn->click();
    });
    form.FormatStruktItemClick();
    EXPECT_EQ(page, QStringLiteral("d-struktogramm-format.html"));

    OpenText(w, a);
    QTest::mouseClick(Dlg().HelpBtn, Qt::LeftButton);
    EXPECT_EQ(PageShown(), QStringLiteral("d-block-beschriften.html"));
    // The help leaves the text being edited alone.
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_TRUE(w.TextMode);
}

} // namespace
