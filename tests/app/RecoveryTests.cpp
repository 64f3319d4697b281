// Recovery copies of unsaved diagrams in the real main window.
#include "AppSupport.h"

#include "persist/DocumentFile.h"
#include "support/DeadProgram.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Outlives the main window, which holds a lock in it.
struct Folders {
    QTemporaryDir recoveryDir;
    QTemporaryDir filesDir;
};

struct Recovery : Folders, ::testing::Test, AppScene {
    // The ".STR" copies in the recovery folder, set-aside ones excluded.
    QStringList Copies() const
    {
        QStringList found;
        QDirIterator it(recoveryDir.path(), {QStringLiteral("*.STR")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QStringLiteral("/beiseite/")))
                found << path;
        }
        return found;
    }

    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The bytes of a saved diagram with one statement of this text.
    QByteArray DiagramBytes(const QString& text)
    {
        TMDIChild& w = NewWindow();
        AddBlock(w, text);
        const QByteArray bytes = RecoveryStore::CopyBytes(w.Document());
        w.Struktogramm().Modified = false;
        delete w.parentWidget();
        return bytes;
    }
};

TEST_F(Recovery, ACopyFollowsTheChangesUntilSaveOrClose)
{
    qputenv("QUELBRIX_AUTOSAVE_SECONDS", "7");
    ASSERT_TRUE(form.EnableRecovery(recoveryDir.path()));
    qunsetenv("QUELBRIX_AUTOSAVE_SECONDS");
    auto* timer = form.findChild<QTimer*>(QStringLiteral("AutosaveTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 7000);
    EXPECT_TRUE(timer->isActive());

    TMDIChild& w = NewWindow();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_TRUE(Copies().isEmpty()); // nothing unsaved yet

    AddBlock(w, QStringLiteral("x <- 1"));
    w.Struktogramm().Modified = true;
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    ASSERT_EQ(Copies().size(), 1);
    EXPECT_EQ(Read(Copies()[0]), RecoveryStore::CopyBytes(w.Document()));
    EXPECT_TRUE(w.Document().IsModified());

    // Saved: the copy goes.
    const QString path = filesDir.filePath(QStringLiteral("a.STR"));
    questions.SaveNames = {path};
    form.FileSave();
    ASSERT_FALSE(w.Document().IsModified());
    EXPECT_TRUE(Copies().isEmpty());

    // Changed again and closed without saving: the copy goes too.
    AddBlock(w, QStringLiteral("y <- 2"));
    w.Struktogramm().Modified = true;
    form.WriteRecoveryCopies();
    EXPECT_EQ(Copies().size(), 1);
    questions.Answers = {pf::Answer::No};
    form.FileCloseItemClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.DiagramWindows().empty());
    EXPECT_TRUE(Copies().isEmpty());

    // A proper end leaves none.
    TMDIChild& other = NewWindow();
    AddBlock(other, QStringLiteral("z"));
    other.Struktogramm().Modified = true;
    form.WriteRecoveryCopies();
    EXPECT_EQ(Copies().size(), 1);
    questions.Answers = {pf::Answer::No};
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(Recovery, ACopyLeftByACrashIsRestoredAndSavedToItsFile)
{
    const QString path = filesDir.filePath(QStringLiteral("a.STR"));
    const QByteArray saved = DiagramBytes(QStringLiteral("alt"));
    const QByteArray unsaved = DiagramBytes(QStringLiteral("neu"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(saved);
    }
    LeaveCopiesOfADeadProgram(recoveryDir.path(), QStringLiteral("tot"), unsaved,
                              RecoveryInfo{path, path, QFileInfo(path).lastModified()});

    ASSERT_TRUE(form.EnableRecovery(recoveryDir.path()));
    questions.Answers = {pf::Answer::Yes};
    form.OfferRecovery();
    ASSERT_EQ(questions.Asked.size(), 1u);
    EXPECT_EQ(questions.Asked[0], QStringLiteral("Quelbrix wurde nicht ordnungsgemäß beendet. Ungesicherte "
                                                 "Änderungen an \u201E%1\u201C wiederherstellen?")
                                      .arg(path));
    TMDIChild* w = form.ActiveDiagramWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Document().IsModified());
    EXPECT_TRUE(w->Document().HasFileName);
    EXPECT_EQ(w->Document().FileDir + w->Document().FileName, path);
    EXPECT_EQ(AppScene::Texts(w->Struktogramm()), QStringList{QStringLiteral("neu")});
    EXPECT_EQ(Read(path), saved); // never replaced by the copy itself
    // The old program's copy is gone, the window has one of this program's.
    ASSERT_EQ(Copies().size(), 1);
    EXPECT_FALSE(Copies()[0].contains(QStringLiteral("/tot/")));

    form.FileSave();
    EXPECT_EQ(questions.Asked.size(), 1u); // the file is as the copy knew it: no question
    EXPECT_FALSE(w->Document().IsModified());
    TDocument reread;
    LoadDocumentFile(path, reread);
    EXPECT_EQ(AppScene::Texts(*reread.Struktogramm), QStringList{QStringLiteral("neu")});
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(Recovery, AFileBothRestoredAndNamedAtStartOpensOnce)
{
    const QString path = filesDir.filePath(QStringLiteral("a.STR"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DiagramBytes(QStringLiteral("alt")));
    }
    LeaveCopiesOfADeadProgram(recoveryDir.path(), QStringLiteral("tot"), DiagramBytes(QStringLiteral("neu")),
                              RecoveryInfo{path, path, QFileInfo(path).lastModified()});
    ASSERT_TRUE(form.EnableRecovery(recoveryDir.path()));
    questions.Answers = {pf::Answer::Yes};
    form.OpenAtStart({path});
    ASSERT_EQ(form.DiagramWindows().size(), 1u);
    TMDIChild& w = *form.DiagramWindows().front();
    EXPECT_TRUE(w.Document().IsModified());
    EXPECT_EQ(AppScene::Texts(w.Struktogramm()), QStringList{QStringLiteral("neu")});
}

TEST_F(Recovery, SavingOverAFileChangedSinceTheCopyAsksFirst)
{
    const QString path = filesDir.filePath(QStringLiteral("b.STR"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DiagramBytes(QStringLiteral("später geändert")));
    }
    const QByteArray onDisk = Read(path);
    LeaveCopiesOfADeadProgram(recoveryDir.path(), QStringLiteral("tot"), DiagramBytes(QStringLiteral("kopie")),
                              RecoveryInfo{QStringLiteral("b.STR"), path,
                                           QFileInfo(path).lastModified().addSecs(-3600)});
    ASSERT_TRUE(form.EnableRecovery(recoveryDir.path()));
    questions.Answers = {pf::Answer::Yes, pf::Answer::No};
    form.OfferRecovery();
    TMDIChild* w = form.ActiveDiagramWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("b.STR *")) << "restored unsaved";

    form.FileSave();
    ASSERT_EQ(questions.Asked.size(), 2u);
    EXPECT_TRUE(questions.Asked[1].contains(QStringLiteral("wurde geändert")));
    EXPECT_EQ(Read(path), onDisk);
    EXPECT_TRUE(w->Document().IsModified());

    questions.Answers = {pf::Answer::Yes};
    form.FileSave();
    EXPECT_FALSE(w->Document().IsModified());
    EXPECT_NE(Read(path), onDisk);
}

TEST_F(Recovery, RefusedCopiesAreDeletedOnlyAfterASecondQuestion)
{
    LeaveCopiesOfADeadProgram(recoveryDir.path(), QStringLiteral("tot"), DiagramBytes(QStringLiteral("x")),
                              RecoveryInfo{QStringLiteral("STRUKT1.STR"), QString(), {}});
    ASSERT_TRUE(form.EnableRecovery(recoveryDir.path()));

    // Nein, then not sure: kept for the next start.
    questions.Answers = {pf::Answer::No, pf::Answer::No};
    form.OfferRecovery();
    EXPECT_EQ(questions.Asked.size(), 2u);
    EXPECT_TRUE(form.DiagramWindows().empty());
    EXPECT_EQ(Copies().size(), 1);

    questions.Answers = {pf::Answer::No, pf::Answer::Yes};
    form.OfferRecovery();
    EXPECT_EQ(questions.Asked.size(), 4u);
    EXPECT_TRUE(form.DiagramWindows().empty());
    EXPECT_TRUE(Copies().isEmpty());

    form.OfferRecovery();
    EXPECT_EQ(questions.Asked.size(), 4u); // nothing left to offer
}

TEST_F(Recovery, ADamagedCopyIsReportedAndSetAside)
{
    LeaveCopiesOfADeadProgram(recoveryDir.path(), QStringLiteral("tot"), QByteArray("kein Struktogramm"),
                              RecoveryInfo{QStringLiteral("c.STR"), QString(), {}});
    ASSERT_TRUE(form.EnableRecovery(recoveryDir.path()));
    questions.Answers = {pf::Answer::Yes};
    form.OfferRecovery();
    EXPECT_TRUE(form.DiagramWindows().empty());
    ASSERT_EQ(questions.Errors.size(), 1u);
    EXPECT_TRUE(questions.Errors[0].contains(QStringLiteral("beschädigt")));
    EXPECT_TRUE(Copies().isEmpty());
}

} // namespace
