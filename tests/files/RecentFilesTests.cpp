// The files last opened or saved, listed in "Datei" and kept between runs.
#include "FilesSupport.h"

#include "app/RecentFiles.h"
#include "app/Settings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <ostream>

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

struct RecentFilesTest : ::testing::Test {
    QTemporaryDir dir;

    void SetUp() override { ProgramSettings()->remove(QStringLiteral("RecentFiles")); }

    QString Diagram(const QString& name)
    {
        TDocument doc;
        doc.Struktogramm->Append(CreateElement(ElementKind::Block));
        doc.Struktogramm->Layout();
        const QString path = dir.filePath(name);
        SaveDocumentFile(path, doc);
        return QFileInfo(path).absoluteFilePath();
    }

    // What "Datei" lists: captions and, for the status line, the paths.
    static QStringList Captions(const TMainForm& form)
    {
        QStringList captions;
        for (QAction* a : form.RecentFileActions())
            captions << a->text();
        return captions;
    }
    static QStringList Hints(const TMainForm& form)
    {
        QStringList hints;
        for (QAction* a : form.RecentFileActions())
            hints << a->statusTip();
        return hints;
    }
};

} // namespace

// Opened and saved files go to the top of the list, four at most, each once;
// the next start of the program lists them as they were.
TEST_F(RecentFilesTest, OpenedAndSavedFilesAreListedAcrossTwoStarts)
{
    const QString a = Diagram("A.STR"), b = Diagram("B.STR"), d = Diagram("D.STR"), e = Diagram("E.STR");
    const QString c = dir.filePath("C.STR");
    {
        FilesScene first;
        EXPECT_TRUE(first.form.RecentFileActions().empty());
        first.form.OpenFiles({a, b});
        first.form.FileNew();
        first.questions.SaveNames.push_back(c);
        first.form.FileSave();
        first.form.OpenFiles({d, e});
        EXPECT_EQ(Captions(first.form), (QStringList{"&1 E.STR", "&2 D.STR", "&3 C.STR", "&4 B.STR"}));
        first.form.OpenFiles({b}); // already open: to the top, once
        EXPECT_EQ(Hints(first.form), (QStringList{b, e, d, c}));
        // A failed save or open leaves the list alone.
        first.questions.SaveNames.push_back(dir.filePath("fehlt/X.STR"));
        first.form.FileSaveAs();
        first.form.OpenFiles({dir.filePath("Y.STR")});
        EXPECT_EQ(first.questions.Errors.size(), 2u);
        EXPECT_EQ(Hints(first.form), (QStringList{b, e, d, c}));
    }
    FilesScene second;
    EXPECT_EQ(Captions(second.form), (QStringList{"&1 B.STR", "&2 E.STR", "&3 D.STR", "&4 C.STR"}));
    EXPECT_EQ(Hints(second.form), (QStringList{b, e, d, c}));
    // The entries stand in "Datei" above "Beenden".
    const QList<QAction*> items = second.form.menuBar()->actions().at(0)->menu()->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_LT(items.indexOf(second.form.RecentFileActions().back()),
              items.indexOf(&second.form.CommandAction(Command::FileExit)));

    // Chosen, an entry opens its file, and a second time brings its window up.
    second.form.RecentFileActions().at(1)->trigger();
    ASSERT_EQ(second.form.DiagramWindows().size(), 1u);
    EXPECT_TRUE(FilesScene::SamePath(e, second.form.DiagramWindows()[0]->Document().FileDir
                                             + second.form.DiagramWindows()[0]->Document().FileName));
    EXPECT_EQ(Hints(second.form), (QStringList{e, b, d, c}));
    second.form.FileNew();
    second.form.RecentFileActions().at(0)->trigger();
    EXPECT_EQ(second.form.DiagramWindows().size(), 2u);
    EXPECT_EQ(second.form.ActiveDiagramWindow(), second.form.DiagramWindows()[0]);
    EXPECT_TRUE(second.questions.Errors.empty());
}

// A file that is gone is named in a message and leaves the list, for good.
TEST_F(RecentFilesTest, AMissingFileIsNamedAndRemoved)
{
    const QString a = Diagram("A.STR"), b = Diagram("B.STR");
    {
        FilesScene first;
        first.form.OpenFiles({a, b});
        first.Settle();
    }
    ASSERT_TRUE(QFile::remove(a));
    {
        FilesScene second;
        ASSERT_EQ(Hints(second.form), (QStringList{b, a}));
        second.form.RecentFileActions().at(1)->trigger();
        ASSERT_EQ(second.questions.Errors.size(), 1u);
        EXPECT_TRUE(second.questions.Errors[0].contains(a)) << second.questions.Errors[0].toStdString();
        EXPECT_TRUE(second.form.DiagramWindows().empty());
        EXPECT_EQ(Hints(second.form), QStringList{b});
        EXPECT_EQ(Captions(second.form), QStringList{"&1 B.STR"});
    }
    FilesScene third;
    EXPECT_EQ(Hints(third.form), QStringList{b});
}

TEST(RecentFileList, KeepsFourEachOnceMostRecentFirst)
{
    RecentFiles list;
    for (const char* path : {"/a", "/b", "/c", "/b", "/d", "/e"})
        list.Add(QString::fromLatin1(path));
    EXPECT_EQ(list.Paths(), (QStringList{"/e", "/d", "/b", "/c"}));
    list.Remove("/b");
    EXPECT_EQ(list.Paths(), (QStringList{"/e", "/d", "/c"}));
}
