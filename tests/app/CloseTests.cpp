#include "AppSupport.h"

#include "model/Document.h"
#include "persist/DocumentFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using pf::Answer;

struct Closing : AppFixture {
    // Three edited diagrams, STRUKT1 to STRUKT3; the last is the active one.
    std::vector<TMDIChild*> ThreeModifiedWindows()
    {
        std::vector<TMDIChild*> windows;
        for (int i = 0; i < 3; ++i) {
            TMDIChild& w = NewWindow();
            AddBlock(w, QStringLiteral("Schritt %1").arg(i + 1));
            EXPECT_TRUE(w.Document().IsModified());
            windows.push_back(&w);
        }
        return windows;
    }

    static std::vector<QString> Questions(std::initializer_list<int> numbers)
    {
        std::vector<QString> texts;
        for (int n : numbers)
            texts.push_back(QString::fromUtf8("Änderungen in STRUKT%1.STR speichern?").arg(n));
        return texts;
    }

    QTemporaryDir dir;
};

TEST_F(Closing, FirstRefusalKeepsEverythingOpenAndTheNonActiveWindowIsSavedItself)
{
    const auto windows = ThreeModifiedWindows();
    ASSERT_EQ(form.ActiveDiagramWindow(), windows[2]);
    const QString path = dir.filePath(QStringLiteral("erstes.STR"));
    questions.Answers = {Answer::Yes, Answer::No, Answer::Cancel};
    questions.SaveNames = {path};

    EXPECT_FALSE(form.close());

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(questions.Asked, Questions({1, 2, 3}));
    EXPECT_EQ(questions.Suggested, std::vector<QString>{QStringLiteral("STRUKT1.STR")});
    EXPECT_TRUE(questions.Errors.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.DiagramWindows(), windows);

    // The first window's document is in the file, under its new name.
    EXPECT_FALSE(windows[0]->Document().IsModified());
    EXPECT_TRUE(windows[0]->Document().HasFileName);
    EXPECT_EQ(windows[0]->Document().FileName, QStringLiteral("erstes.STR"));
    EXPECT_EQ(QFileInfo(windows[0]->parentWidget()->windowTitle()).canonicalFilePath(),
              QFileInfo(path).canonicalFilePath());
    TDocument saved;
    LoadDocumentFile(path, saved);
    EXPECT_EQ(saved.Title, QStringLiteral("STRUKT1"));
    EXPECT_EQ(Texts(*saved.Struktogramm), QStringList{"Schritt 1"});
    // The others, the active one included, are as they were.
    EXPECT_TRUE(windows[1]->Document().IsModified());
    EXPECT_TRUE(windows[2]->Document().IsModified());
    EXPECT_FALSE(windows[2]->Document().HasFileName);

    // Asked again, the saved one no longer asks.
    questions.Asked.clear();
    questions.Answers = {Answer::Cancel};
    EXPECT_FALSE(form.close());
    EXPECT_EQ(questions.Asked, Questions({2}));
}

TEST_F(Closing, WhenEveryWindowAgreesAllGoWithoutAskingAgain)
{
    const auto windows = ThreeModifiedWindows();
    questions.SaveNames = {dir.filePath(QStringLiteral("drei.STR"))};
    questions.Answers = {Answer::No, Answer::No, Answer::Yes};

    EXPECT_TRUE(form.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(questions.Asked, Questions({1, 2, 3}));
    EXPECT_TRUE(form.DiagramWindows().empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("drei.STR"))));
}

TEST_F(Closing, AnUnsavedYesKeepsTheProgramOpen)
{
    struct Case {
        const char* name;
        QString saveName; // empty: the save dialog is cancelled
        bool message;
    };
    const Case cases[] = {
        {"save dialog cancelled", QString(), false},
        {"file cannot be written", dir.filePath(QStringLiteral("fehlt/x.STR")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMDIChild& w = NewWindow();
        AddBlock(w, QStringLiteral("A"));
        questions.Answers = {Answer::Yes};
        questions.SaveNames = {c.saveName};
        questions.Errors.clear();

        EXPECT_FALSE(form.close());

        EXPECT_TRUE(w.Document().IsModified());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(questions.Errors.size(), c.message ? 1U : 0U);
        questions.Answers = {Answer::No};
        form.FileCloseItemClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Closing, UnmodifiedWindowsCloseWithoutAQuestion)
{
    NewWindow();
    NewWindow();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(questions.Asked.empty());
}

TEST_F(Closing, SaveUsesTheNameOnceTheDocumentHasOne)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("A"));
    const QString path = dir.filePath(QStringLiteral("a.STR"));
    questions.SaveNames = {path};
    form.FileSave();
    ASSERT_FALSE(w.Document().IsModified());
    EXPECT_EQ(questions.Suggested.size(), 1U);

    AddBlock(w, QStringLiteral("B"));
    form.FileSave(); // no second question
    EXPECT_EQ(questions.Suggested.size(), 1U);
    TDocument saved;
    LoadDocumentFile(path, saved);
    EXPECT_EQ(Texts(*saved.Struktogramm), (QStringList{"A", "B"}));

    // "Speichern unter" always asks, proposing the current path.
    questions.SaveNames = {dir.filePath(QStringLiteral("b.STR"))};
    form.FileSaveAs();
    ASSERT_EQ(questions.Suggested.size(), 2U);
    EXPECT_EQ(QFileInfo(questions.Suggested[1]).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(w.Document().FileName, QStringLiteral("b.STR"));
}

} // namespace
