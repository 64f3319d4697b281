// What is typed into the block text dialog reaches the document before
// anything acts on it, even while the preview is still due.
#include "TextModeSupport.h"

#include "app/CommandTable.h"
#include "model/Document.h"
#include "persist/DocumentFile.h"

#include <QTemporaryDir>

#include <functional>

namespace {

struct PendingText : TextMode {
    // A saved diagram "A", "B" and another window with "C"; the dialog edits
    // "A" with "neu" typed and the preview still due (however slow the test).
    TMDIChild& Arrange()
    {
        TMDIChild& w = NewWindow();
        a = &AddBlock(w, QStringLiteral("A"));
        AddBlock(w, QStringLiteral("B"));
        path = dir.filePath(QStringLiteral("text.STR"));
        questions.SaveNames = {path};
        form.FileSave();
        EXPECT_FALSE(w.Document().IsModified());
        other = &NewWindow();
        c = &AddBlock(*other, QStringLiteral("C"));
        Activate(w);
        Dlg().Timer.setInterval(3600 * 1000);
        OpenText(w, *a);
        Type(QStringLiteral("neu"));
        EXPECT_TRUE(Dlg().Timer.isActive());
        return w;
    }

    QStringList FileTexts() const
    {
        TDocument saved;
        LoadDocumentFile(path, saved);
        return Texts(*saved.Struktogramm);
    }

    void Run(Command id) { form.CommandAction(id).trigger(); }

    QTemporaryDir dir;
    QString path;
    TElement* a = nullptr;
    TMDIChild* other = nullptr;
    TElement* c = nullptr;
};

TEST_F(PendingText, ReachesTheDocumentBeforeACommandOrClickActsOnIt)
{
    struct Case {
        const char* name;
        std::function<void(PendingText&, TMDIChild&)> act;
        bool windowStays;
    };
    const Case cases[] = {
        {"Speichern from the menu", [](PendingText& t, TMDIChild&) { t.Run(Command::FileSave); }, true},
        {"Speichern from the speed bar",
         [](PendingText& t, TMDIChild&) {
             auto* button = t.form.findChild<QWidget*>(QStringLiteral("SaveButton"));
             ASSERT_NE(button, nullptr);
             QTest::mouseClick(button, Qt::LeftButton);
         },
         true},
        {"Graphik kopieren", [](PendingText& t, TMDIChild&) { t.Run(Command::GraphCopy); }, true},
        {"another tool, then a click",
         [](PendingText& t, TMDIChild& w) {
             t.form.PaletteAction(ToolBlock).trigger();
             QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::NoModifier,
                               Middle(w, w.Struktogramm().At(1)));
         },
         true},
        {"a click into another window",
         [](PendingText& t, TMDIChild&) {
             QTest::mouseClick(t.other->viewport(), Qt::LeftButton, Qt::NoModifier, Middle(*t.other, *t.c));
         },
         true},
        {"Schließen while another window is active",
         [](PendingText& t, TMDIChild& w) {
             t.Activate(*t.other);
             ASSERT_TRUE(w.TextMode);
             QTest::mouseClick(t.Dlg().OKBtn, Qt::LeftButton);
             EXPECT_FALSE(w.TextMode);
         },
         true},
        {"closing the window",
         [](PendingText& t, TMDIChild&) {
             t.questions.Answers = {pf::Answer::Yes};
             t.Run(Command::FileClose);
             EXPECT_EQ(t.questions.Asked.size(), 1u);
         },
         false},
        {"closing the program",
         [](PendingText& t, TMDIChild&) {
             t.questions.Answers = {pf::Answer::Yes};
             t.Run(Command::FileExit);
             ASSERT_FALSE(t.questions.Asked.empty());
             EXPECT_EQ(t.questions.Asked.front(), QString::fromUtf8("Änderungen in text.STR speichern?"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMDIChild& w = Arrange();
        questions.Asked.clear();

        c.act(*this, w);

        EXPECT_FALSE(Dlg().Timer.isActive());
        if (c.windowStays) {
            EXPECT_EQ(a->Lines, QStringList{QStringLiteral("Aneu")});
            Activate(w);
            form.FileSave();
        }
        EXPECT_EQ(FileTexts().value(0), QStringLiteral("Aneu"));
        for (TMDIChild* open : form.DiagramWindows())
            open->Struktogramm().Modified = false;
        form.show();
        form.activateWindow();
        for (QMdiSubWindow* sub : form.MdiArea().subWindowList())
            sub->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The dialog belongs to the window in text mode: typing goes on there
// whichever window is the active one.
TEST_F(PendingText, ThePreviewGoesIntoTheWindowInTextMode)
{
    TMDIChild& w = Arrange();
    Activate(*other);
    ASSERT_TRUE(w.TextMode);
    Dlg().TimerTimer();
    EXPECT_EQ(a->Lines, QStringList{QStringLiteral("Aneu")});
    EXPECT_EQ(c->Lines, QStringList{QStringLiteral("C")});
    QTest::mouseClick(Dlg().CancelBtn, Qt::LeftButton);
    EXPECT_EQ(a->Lines, QStringList{QStringLiteral("A")});
    EXPECT_FALSE(w.TextMode);
}

} // namespace
