#include "FilesSupport.h"

#include "app/ExamplesFolder.h"

#include <QDragEnterEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using pf::Answer;

// While it lives, the process may map at most 1 GiB more than it has now.
class MemoryGuard {
public:
    MemoryGuard()
    {
        getrlimit(RLIMIT_AS, &previous_);
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        rlimit bound = previous_;
        const rlim_t wanted = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
        if (pages > 0 && wanted < previous_.rlim_cur) {
            bound.rlim_cur = wanted;
            setrlimit(RLIMIT_AS, &bound);
        }
    }
    ~MemoryGuard() { setrlimit(RLIMIT_AS, &previous_); }
    MemoryGuard(const MemoryGuard&) = delete;
    MemoryGuard& operator=(const MemoryGuard&) = delete;

private:
    rlimit previous_{};
};

struct Files : ::testing::Test, FilesScene {
    // What the windows show and hold, to see that a command left them alone.
    QStringList States()
    {
        QStringList states;
        for (TMDIChild* w : form.DiagramWindows())
            states << QStringLiteral("%1 | %2 | %3 | %4")
                          .arg(Caption(*w), w->Document().FileName, Texts(w->Struktogramm()).join(','))
                          .arg(w->Document().IsModified());
        return states;
    }
};

TEST_F(Files, SavingANewDiagramAsksForANameAndWritesItAsTyped)
{
    struct Case {
        const char* typed;
        const char* notWritten; // a name the file must not get
    };
    const Case cases[] = {
        {"Ablauf.STR", "STRUKT1.STR"},
        {"Ablauf", "Ablauf.STR"}, // no extension is added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir folder;
        TMDIChild& w = NewWindow();
        const QString defaultName = w.Document().FileName;
        AddBlock(w, QStringLiteral("Eingabe"));
        const QString path = folder.filePath(QString::fromLatin1(c.typed));
        questions.Suggested.clear();
        questions.SaveNames = {path};

        form.FileSave();

        // The default name alone is proposed, in no particular folder.
        EXPECT_EQ(questions.Suggested, std::vector<QString>{defaultName});
        EXPECT_TRUE(questions.Errors.empty());
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QString::fromLatin1(c.notWritten))));
        TDocument saved;
        LoadDocumentFile(path, saved);
        EXPECT_EQ(saved.Title, defaultName.chopped(4));
        EXPECT_EQ(Texts(*saved.Struktogramm), QStringList{"Eingabe"});

        EXPECT_FALSE(w.Document().IsModified());
        EXPECT_TRUE(w.Document().HasFileName);
        EXPECT_EQ(w.Document().FileName, QString::fromLatin1(c.typed));
        EXPECT_TRUE(SamePath(Caption(w), path)) << Caption(w).toStdString();
    }
}

// The caption says whether there are unsaved changes: a change, its undo and
// redo mark it, saving clears the mark, the name itself stays as it was.
TEST_F(Files, CaptionEndsInAStarWhileModified)
{
    TMDIChild& w = NewWindow();
    const QString name = Caption(w);
    EXPECT_FALSE(name.endsWith(QLatin1Char('*')));
    AddBlock(w, QStringLiteral("A"));
    EXPECT_EQ(Caption(w), name + QStringLiteral(" *"));

    questions.SaveNames = {Path(QStringLiteral("Stern.STR"))};
    form.FileSave();
    const QString saved = Caption(w);
    EXPECT_TRUE(SamePath(saved, Path(QStringLiteral("Stern.STR")))) << saved.toStdString();

    form.EditUndo();
    EXPECT_EQ(Caption(w), saved + QStringLiteral(" *"));
    form.FileSave();
    EXPECT_EQ(Caption(w), saved);
    form.EditRedo();
    EXPECT_EQ(Caption(w), saved + QStringLiteral(" *"));
    w.FormActivate(); // the caption rule applied again keeps the mark
    EXPECT_EQ(Caption(w), saved + QStringLiteral(" *"));
}

TEST_F(Files, OpenedDiagramIsLaidOutUnmodifiedAndCaptionedWithItsPath)
{
    const QString first = WriteDiagram(QStringLiteral("EINS.STR"), QStringLiteral("Erstes"), {"a", "b"}, true);
    const QString second = WriteDiagram(QStringLiteral("ZWEI.STR"), QStringLiteral("Zweites"), {"c"});
    questions.OpenNames = {{first, second}};

    form.FileOpen();

    EXPECT_EQ(questions.OpenAsked, 1);
    EXPECT_TRUE(questions.Errors.empty());
    const auto windows = form.DiagramWindows();
    ASSERT_EQ(windows.size(), 2U);
    EXPECT_EQ(form.ActiveDiagramWindow(), windows[1]);
    const struct {
        QString path;
        QString title;
        QStringList texts;
    } expected[] = {{first, "Erstes", {"a", "b"}}, {second, "Zweites", {"c"}}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TMDIChild& w = *windows[i];
        const TDocument& doc = w.Document();
        EXPECT_EQ(doc.Title, expected[i].title);
        EXPECT_EQ(Texts(w.Struktogramm()), expected[i].texts);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(doc.HasFileName);
        EXPECT_EQ(doc.FileDir + doc.FileName, expected[i].path);
        EXPECT_EQ(Caption(w), expected[i].path);
        // Laid out: the statements are stacked one under the other.
        const TStruktogramm& s = w.Struktogramm();
        EXPECT_GT(s.Height, 0);
        Coord y = s.Top;
        for (int k = 0; k < s.Count(); ++k) {
            EXPECT_EQ(s.At(k).Top, y);
            EXPECT_GT(s.At(k).Height, 0);
            EXPECT_FALSE(s.At(k).Selected) << "a window opens with nothing selected";
            y += s.At(k).Height;
        }
    }

    // Cancelling the dialog opens nothing.
    form.FileOpen();
    EXPECT_EQ(form.DiagramWindows().size(), 2U);

    // Closed without an edit, they ask nothing.
    form.FileCloseItemClick();
    form.FileCloseItemClick();
    Settle();
    EXPECT_TRUE(form.DiagramWindows().empty());
    EXPECT_TRUE(questions.Asked.empty());
}

TEST_F(Files, ExamplesCommandShowsTheExamplesFolderAndOpensTheChoice)
{
    // From the build folder the program finds the examples in the source tree.
    const QString folder = ExamplesFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QString example = QDir(folder).filePath(QStringLiteral("ggt-euklid.STR"));
    questions.OpenNames = {{example}};

    form.CommandAction(Command::FileExamples).trigger();

    EXPECT_EQ(questions.OpenFolders, std::vector<QString>{folder});
    EXPECT_TRUE(questions.Errors.empty());
    ASSERT_EQ(form.DiagramWindows().size(), 1U);
    EXPECT_EQ(Caption(*form.DiagramWindows()[0]), example);

    // An installed program looks beside itself first.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/quelbrix/examples")));
    EXPECT_EQ(ExamplesFolderFor(prefix.filePath(QStringLiteral("bin"))),
              QDir(prefix.path()).filePath(QStringLiteral("share/quelbrix/examples")));
}

TEST_F(Files, CloseAsksOnlyAboutEditsSinceTheLastSave)
{
    const QString path = WriteDiagram(QStringLiteral("PLAN.STR"), QStringLiteral("Plan"), {"a"});
    ASSERT_EQ(form.OpenFiles({path}), 1);
    TMDIChild& w = *form.ActiveDiagramWindow();

    AddBlock(w, QStringLiteral("b"));
    form.FileSave();
    EXPECT_TRUE(questions.Suggested.empty()); // the file's name is used
    EXPECT_FALSE(w.Document().IsModified());

    AddBlock(w, QStringLiteral("c"));
    questions.Answers = {Answer::Cancel};
    form.FileCloseItemClick();
    Settle();
    EXPECT_EQ(questions.Asked, std::vector<QString>{QString::fromUtf8("Änderungen in PLAN.STR speichern?")});
    ASSERT_EQ(form.DiagramWindows(), std::vector<TMDIChild*>{&w});

    form.FileSave();
    questions.Asked.clear();
    form.FileCloseItemClick();
    Settle();
    EXPECT_TRUE(questions.Asked.empty());
    EXPECT_TRUE(form.DiagramWindows().empty());
    TDocument saved;
    LoadDocumentFile(path, saved);
    EXPECT_EQ(Texts(*saved.Struktogramm), (QStringList{"a", "b", "c"}));
}

TEST_F(Files, FailedOpenShowsTheReasonAndLeavesTheOtherWindowsAlone)
{
    const QString good = WriteDiagram(QStringLiteral("GUT.STR"), QStringLiteral("Gut"), {"a", "b"});
    const QByteArray bytes = ReadAll(good);
    const QString cut = Path(QStringLiteral("KURZ.STR"));
    WriteAll(cut, bytes.left(10)); // inside the page settings
    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {Path(QStringLiteral("FEHLT.STR")), "Datei nicht gefunden"},
        {cut, "Lesen nach Dateiende (EOF)"},
        {dir.path(), "Dateizugriff verweigert"},
        {QStringLiteral("/dev/zero"), "Dateizugriff verweigert"}, // a device, endless
    };
    for (int windows = 0; windows <= 2; windows += 2) {
        if (windows) {
            // An opened diagram and an edited new one, the first one active.
            ASSERT_EQ(form.OpenFiles({good}), 1);
            TMDIChild& opened = *form.ActiveDiagramWindow();
            opened.SetZoom(2.0);
            AddBlock(NewWindow(), QStringLiteral("neu"));
            Activate(opened);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << windows << " windows, " << c.reason);
            const auto windowsBefore = form.DiagramWindows();
            const QStringList before = States();
            TMDIChild* const active = form.ActiveDiagramWindow();
            const QString zoom = form.ZoomBox().currentText();
            questions.Errors.clear();
            questions.OpenNames = {{c.path}};

            {
                const MemoryGuard guard; // a reader that does not stop gets no further than this
                form.FileOpen();
            }
            Settle();

            ASSERT_EQ(questions.Errors.size(), 1U);
            const QString& error = questions.Errors[0];
            EXPECT_TRUE(error.contains(QFileInfo(c.path).absoluteFilePath())) << error.toStdString();
            EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.reason))) << error.toStdString();
            EXPECT_EQ(form.DiagramWindows(), windowsBefore);
            EXPECT_EQ(States(), before);
            EXPECT_EQ(form.ActiveDiagramWindow(), active);
            EXPECT_EQ(form.ZoomBox().currentText(), zoom);
            // The element model measures in the active window, or without one.
            EXPECT_EQ(dynamic_cast<TMDIChild*>(&ActiveContext()), active);
            EXPECT_EQ(form.CommandAction(Command::FileSave).isEnabled(), active != nullptr);
        }
    }
}

TEST_F(Files, FailedSaveKeepsTheOldFileAndTheWindowModified)
{
    const QString path = WriteDiagram(QStringLiteral("ALT.STR"), QStringLiteral("Alt"), {"a"});
    const QByteArray old = ReadAll(path);
    WriteAll(Path(QStringLiteral("DATEI")), "kein Ordner");
    struct Case {
        const char* what;
        std::function<void()> save;
        const char* reason;
    };
    const Case cases[] = {
        {"the file may not grow beyond the old one",
         [&] {
             // The new document is larger than the old file.
             rlimit previous{};
             ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
             rlimit small = previous;
             small.rlim_cur = static_cast<rlim_t>(old.size());
             const auto handler = std::signal(SIGXFSZ, SIG_IGN);
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
             form.FileSave();
             setrlimit(RLIMIT_FSIZE, &previous);
             std::signal(SIGXFSZ, handler);
         },
         "Kapazität des Datenträgers erschöpft"},
        {"saved under a name inside a regular file",
         [&] {
             questions.SaveNames = {Path(QStringLiteral("DATEI/NEU.STR"))};
             form.FileSaveAs();
         },
         "Datei nicht gefunden"},
    };
    ASSERT_EQ(form.OpenFiles({path}), 1);
    TMDIChild& w = *form.ActiveDiagramWindow();
    for (int i = 0; i < 20; ++i)
        AddBlock(w, QStringLiteral("Schritt %1").arg(i));
    const QStringList texts = Texts(w.Struktogramm());
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        questions.Errors.clear();

        c.save();

        ASSERT_EQ(questions.Errors.size(), 1U);
        EXPECT_TRUE(questions.Errors[0].endsWith(QString::fromUtf8(c.reason))) << questions.Errors[0].toStdString();
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files); // nothing left behind
        EXPECT_TRUE(w.Document().IsModified());
        EXPECT_EQ(w.Document().FileDir + w.Document().FileName, path);
        EXPECT_EQ(Caption(w), path + QStringLiteral(" *")) << "still unsaved";
        EXPECT_EQ(Texts(w.Struktogramm()), texts);
    }

    // With room again, the same command saves.
    questions.Errors.clear();
    form.FileSave();
    EXPECT_TRUE(questions.Errors.empty());
    EXPECT_FALSE(w.Document().IsModified());
    TDocument saved;
    LoadDocumentFile(path, saved);
    EXPECT_EQ(Texts(*saved.Struktogramm), texts);
}

TEST_F(Files, AFileAlreadyOpenIsActivatedWhateverThePathLooksLike)
{
    const QString path = WriteDiagram(QStringLiteral("EINMAL.STR"), QStringLiteral("Einmal"), {"a"});
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("unter")));
    ASSERT_TRUE(QFile::link(path, Path(QStringLiteral("VERWEIS.STR"))));
    const QString spellings[] = {
        path,
        dir.path() + QStringLiteral("/./EINMAL.STR"),
        dir.path() + QStringLiteral("/unter/../EINMAL.STR"),
        Path(QStringLiteral("VERWEIS.STR")),
        QDir::current().relativeFilePath(path),
    };
    ASSERT_EQ(form.OpenFiles({path}), 1);
    TMDIChild& w = *form.ActiveDiagramWindow();
    AddBlock(w, QStringLiteral("ungespeichert"));
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        TMDIChild& other = NewWindow();
        ASSERT_EQ(form.ActiveDiagramWindow(), &other);
        const std::size_t count = form.DiagramWindows().size();

        questions.OpenNames = {{spelling}};
        form.FileOpen();

        EXPECT_EQ(form.DiagramWindows().size(), count);
        EXPECT_EQ(form.ActiveDiagramWindow(), &w);
        // The window keeps its edit: the file is not read again.
        EXPECT_EQ(Texts(w.Struktogramm()), (QStringList{"a", "ungespeichert"}));
        EXPECT_TRUE(questions.Errors.empty());
    }

    // Opened through a link first, the real path finds the same window.
    const QString real = WriteDiagram(QStringLiteral("ZWEI.STR"), QStringLiteral("Zwei"), {"z"});
    ASSERT_TRUE(QFile::link(real, Path(QStringLiteral("ZWEI-VERWEIS.STR"))));
    ASSERT_EQ(form.OpenFiles({Path(QStringLiteral("ZWEI-VERWEIS.STR"))}), 1);
    const std::size_t count = form.DiagramWindows().size();
    EXPECT_EQ(form.OpenFiles({real, real}), 2);
    EXPECT_EQ(form.DiagramWindows().size(), count);

    // Saved through the link, the linked file gets the diagram.
    AddBlock(*form.ActiveDiagramWindow(), QStringLiteral("neu"));
    form.FileSave();
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("ZWEI-VERWEIS.STR"))).isSymLink());
    TDocument saved;
    LoadDocumentFile(real, saved);
    EXPECT_EQ(Texts(*saved.Struktogramm), (QStringList{"z", "neu"}));
}

TEST_F(Files, SaveAsOntoAFileAnotherWindowHoldsAsksAndLeavesThatWindowUnsaved)
{
    const QString path = WriteDiagram(QStringLiteral("a.STR"), QStringLiteral("A"), {"eins"});
    ASSERT_EQ(form.OpenFiles({path}), 1);
    TMDIChild& holder = *form.ActiveDiagramWindow();
    TMDIChild& saver = NewWindow();
    AddBlock(saver, QStringLiteral("zwei"));

    // "Nein" and "Abbruch" leave everything as it was.
    for (const Answer refusal : {Answer::No, Answer::Cancel}) {
        questions.Asked.clear();
        questions.SaveNames = {path};
        questions.Answers = {refusal};
        form.FileSaveAs();
        ASSERT_EQ(questions.Asked.size(), 1u);
        EXPECT_TRUE(questions.Asked[0].contains(QStringLiteral("a.STR"))) << questions.Asked[0].toStdString();
        EXPECT_TRUE(questions.Asked[0].contains(QString::fromUtf8("anderen Fenster")));
        TDocument kept;
        LoadDocumentFile(path, kept);
        EXPECT_EQ(Texts(*kept.Struktogramm), QStringList{"eins"});
        EXPECT_TRUE(saver.Document().IsModified());
        EXPECT_FALSE(holder.Document().IsModified());
        EXPECT_EQ(form.WindowOfFile(path), &holder);
    }

    questions.SaveNames = {path};
    questions.Answers = {Answer::Yes};
    form.FileSaveAs();

    TDocument saved;
    LoadDocumentFile(path, saved);
    EXPECT_EQ(Texts(*saved.Struktogramm), QStringList{"zwei"});
    EXPECT_FALSE(saver.Document().IsModified());
    // The other window keeps its diagram, unsaved and without a file.
    EXPECT_TRUE(holder.Document().IsModified());
    EXPECT_FALSE(holder.Document().HasFileName);
    EXPECT_EQ(Caption(holder), QStringLiteral("a.STR *"));
    EXPECT_EQ(Texts(holder.Struktogramm()), QStringList{"eins"});
    // Opening the file brings the window that wrote it.
    Activate(holder);
    EXPECT_EQ(form.OpenFiles({path}), 1);
    EXPECT_EQ(form.ActiveDiagramWindow(), &saver);

    // Closing the other window asks about its diagram.
    Activate(holder);
    questions.Asked.clear();
    questions.Answers = {Answer::Cancel};
    form.FileCloseItemClick();
    Settle();
    EXPECT_EQ(questions.Asked, std::vector<QString>{QString::fromUtf8("Änderungen in a.STR speichern?")});
    EXPECT_EQ(form.DiagramWindows().size(), 2u);
}

TEST_F(Files, DroppedDiagramFilesOpen)
{
    const QString first = WriteDiagram(QStringLiteral("A.STR"), QStringLiteral("A"), {"a"});
    const QString second = WriteDiagram(QStringLiteral("B.STR"), QStringLiteral("B"), {"b"});
    const QPoint at = form.rect().center();

    // Text without files is not taken.
    {
        QMimeData text;
        text.setText(first);
        QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        EXPECT_FALSE(enter.isAccepted());
    }

    // One that cannot be read among them is reported; the others open.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(Path(QStringLiteral("FEHLT.STR"))),
                   QUrl::fromLocalFile(second)});
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);

    EXPECT_TRUE(drop.isAccepted());
    // The files open once the drop is over.
    EXPECT_TRUE(form.DiagramWindows().empty());
    QApplication::processEvents();
    ASSERT_EQ(questions.Errors.size(), 1U);
    EXPECT_TRUE(questions.Errors[0].contains(QStringLiteral("FEHLT.STR")));
    const auto windows = form.DiagramWindows();
    ASSERT_EQ(windows.size(), 2U);
    EXPECT_EQ(windows[0]->Document().FileDir + windows[0]->Document().FileName, first);
    EXPECT_EQ(Texts(windows[1]->Struktogramm()), QStringList{"b"});
    EXPECT_FALSE(windows[1]->Document().IsModified());
    EXPECT_EQ(form.ActiveDiagramWindow(), windows[1]);
}

} // namespace
