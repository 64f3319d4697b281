#include "model/Document.h"
#include "persist/DocumentFile.h"
#include "export/BatchExport.h"
#include "export/ExportCommand.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

TEST(CommandLineParse, OptionsAndTheirErrors)
{
    struct Case {
        QStringList args;
        Action what;
        int dpi;
    };
    const Case cases[] = {
        {{}, Action::Editor, 300},
        {{"-style", "fusion"}, Action::Editor, 300}, // the platform's options stay the editor's
        {{"--help"}, Action::Help, 300},
        {{"--export", "a.STR", "b.png", "-h"}, Action::Help, 300},
        {{"--export", "a.STR", "b.png"}, Action::Export, 300},
        {{"--export", "a.STR", "b.png", "--dpi", "72"}, Action::Export, 72},
        {{"--dpi=2400", "--export", "a.STR", "b.svg"}, Action::Export, 2400},
        {{"--export", "a.STR"}, Action::Error, 300},
        {{"--export", "a.STR", "--dpi", "72"}, Action::Error, 300},
        {{"--export", "a.STR", "b.png", "--dpi"}, Action::Error, 300},
        {{"--export", "a.STR", "b.png", "--dpi", "2401"}, Action::Error, 300},
        {{"--export", "a.STR", "b.png", "--dpi", "9x"}, Action::Error, 300},
        {{"--export", "a.STR", "b.png", "c.png"}, Action::Error, 300},
        {{"--export", "a.STR", "b.gif"}, Action::Error, 300},
        {{"--dpi", "72"}, Action::Error, 300},
        {{"--version"}, Action::Version, 300},
        {{"a.STR", "b.STR"}, Action::Editor, 300},
        {{"--frobnicate"}, Action::Error, 300}, // once taken for a file name
        {{"a.STR", "-x"}, Action::Error, 300},
        {{"--export-dir", "aus", "--format", "pdf", "a.STR", "b.STR"}, Action::Batch, 300},
        {{"a.STR", "--format=PNG", "--dpi", "96", "--export-dir=aus"}, Action::Batch, 96},
        {{"--export-dir", "aus", "a.STR"}, Action::Error, 300},
        {{"--format", "pdf", "a.STR"}, Action::Error, 300},
        {{"--export-dir", "aus", "--format", "gif", "a.STR"}, Action::Error, 300},
        {{"--export-dir", "aus", "--format", "pdf"}, Action::Error, 300},
        {{"--export-dir", "--format", "pdf", "a.STR"}, Action::Error, 300},
        {{"--export-dir", "aus", "--format", "pdf", "--bunt", "a.STR"}, Action::Error, 300},
        {{"--export", "a.STR", "b.png", "--export-dir", "aus", "--format", "pdf"}, Action::Error, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine cmd = CommandLine::Parse(c.args);
        EXPECT_EQ(cmd.What, c.what);
        EXPECT_EQ(cmd.What == Action::Error, !cmd.Error.isEmpty());
        if (c.what == Action::Export) {
            EXPECT_EQ(cmd.Input, "a.STR");
            EXPECT_EQ(cmd.Dpi, c.dpi);
        }
        if (c.what == Action::Batch) {
            EXPECT_EQ(cmd.Inputs.front(), "a.STR");
            EXPECT_EQ(cmd.ExportDir, "aus");
            EXPECT_EQ(cmd.Dpi, c.dpi);
        }
    }
}

TEST(CommandLineParse, FormatNamesTheExtensionWritten)
{
    const std::pair<const char*, const char*> cases[] = {
        {"pdf", "pdf"}, {"SVG", "svg"}, {"str", "STR"}, {"tex", "tex"}, {"typ", "typ"}, {"py", "py"}, {"pas", "pas"},
    };
    for (const auto& [format, extension] : cases) {
        const CommandLine cmd = CommandLine::Parse({"--export-dir", "aus", "--format", format, "a.STR"});
        ASSERT_EQ(cmd.What, Action::Batch) << format;
        EXPECT_EQ(cmd.Extension, extension);
    }
}

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome Quelbrix(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUELBRIX_BIN), args);
    Outcome r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The program itself: exit codes and what it prints.
TEST(CommandLineRun, ExitCodesAndMessages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath("gut.STR");
    {
        TDocument doc;
        doc.Title = "Kommandozeile";
        SaveDocumentFile(good, doc);
    }
    const QString damaged = dir.filePath("kaputt.STR");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Struktogramm");
    }
    const QString svg = dir.filePath("gut.svg");

    const Outcome ok = Quelbrix({"--export", good, svg});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.out + ok.err, QString());
    EXPECT_TRUE(QFile::exists(svg));

    const Outcome broken = Quelbrix({"--export", damaged, dir.filePath("kaputt.png")});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.startsWith("Fehler: ")) << broken.err.toStdString();
    EXPECT_GT(broken.err.trimmed().size(), QString("Fehler: ").size());
    EXPECT_FALSE(QFile::exists(dir.filePath("kaputt.png")));

    const Outcome usage = Quelbrix({"--export", good, dir.filePath("gut.gif")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(".svg, .pdf, .png, .str")) << usage.err.toStdString();

    const Outcome help = Quelbrix({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* form : {"--export ", "--export-dir", "--format", "--dpi", "--version", "Aufruf:"})
        EXPECT_TRUE(help.out.contains(form)) << form;

    const Outcome version = Quelbrix({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Quelbrix " + ProgramVersion() + "\n");

    // An unknown option never reaches the editor as a file name.
    const Outcome unknown = Quelbrix({"--frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("„--frobnicate“")) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.err.contains("Aufruf:")) << unknown.err.toStdString();
}

void SaveDiagram(const QString& path, const QString& title)
{
    TDocument doc;
    doc.Title = title;
    SaveDocumentFile(path, doc);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Many files in one run: a damaged one in the middle is named with its
// reason, the others are written all the same, and the exit code says so.
TEST(CommandLineRun, ExportDirGoesOnPastADamagedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SaveDiagram(dir.filePath("eins.STR"), "Eins");
    WriteBytes(dir.filePath("kaputt.STR"), "kein Struktogramm");
    SaveDiagram(dir.filePath("zwei.STR"), "Zwei");
    const QString out = dir.filePath("aus");

    const Outcome run = Quelbrix({"--export-dir", out, "--format", "pdf", dir.filePath("eins.STR"),
                                  dir.filePath("kaputt.STR"), dir.filePath("zwei.STR")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(QFile::exists(out + "/eins.pdf"));
    EXPECT_TRUE(QFile::exists(out + "/zwei.pdf"));
    EXPECT_FALSE(QFile::exists(out + "/kaputt.pdf"));
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("kaputt.STR")) << run.err.toStdString();

    const Outcome good = Quelbrix({"--export-dir", out, "--format", "tex", dir.filePath("eins.STR"), dir.filePath("zwei.STR")});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_EQ(good.out + good.err, QString());
    EXPECT_TRUE(QFile::exists(out + "/eins.tex"));
}

// Names that would collide, and outputs that would replace an input, are
// refused before anything is written; the other files are written.
TEST(BatchExport, RefusesCollisionsAndNeverOverwritesAnInput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("a");
    QDir(dir.path()).mkpath("b");
    const QString a = dir.filePath("a/x.STR");
    const QString b = dir.filePath("b/x.STR");
    const QString c = dir.filePath("c.STR");
    SaveDiagram(a, "A");
    SaveDiagram(b, "B");
    SaveDiagram(c, "C");

    QString messages;
    QTextStream err(&messages);
    EXPECT_FALSE(ExportBatch({a, b, c}, dir.filePath("aus"), "svg", 300, err));
    err.flush();
    EXPECT_FALSE(QFile::exists(dir.filePath("aus/x.svg")));
    EXPECT_TRUE(QFile::exists(dir.filePath("aus/c.svg")));
    EXPECT_EQ(messages.count('\n'), 2) << messages.toStdString();
    EXPECT_TRUE(messages.contains("a/x.STR") && messages.contains("b/x.STR")) << messages.toStdString();

    // Into the inputs' own folder as ".STR": the output would be the input.
    messages.clear();
    const QByteArray before = [&] {
        QFile f(c);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QDateTime written = QFileInfo(c).lastModified();
    EXPECT_FALSE(ExportBatch({c}, dir.path(), "STR", 300, err));
    err.flush();
    EXPECT_TRUE(messages.contains("c.STR")) << messages.toStdString();
    QFile after(c);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QFileInfo(c).lastModified(), written);
}

// A program gives one document file for each of its diagrams, numbered
// after the first; what was approximated is noted, a syntax error refused.
TEST(CommandLineRun, PythonProgramToDocumentFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString py = dir.filePath("prog.py");
    {
        QFile f(py);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("def eins():\n    return 1\n\ndef zwei():\n    with offen() as o:\n        o.lies()\n");
    }
    const Outcome ok = Quelbrix({"--export", py, dir.filePath("aus.STR")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.err.startsWith("Hinweis: Zeile 5: ")) << ok.err.toStdString();
    const struct {
        const char* file;
        const char* title;
    } expected[] = {{"aus.STR", "eins()"}, {"aus_2.STR", "zwei()"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.file);
        TDocument doc;
        ASSERT_NO_THROW(LoadDocumentFile(dir.filePath(e.file), doc));
        EXPECT_EQ(doc.Title, e.title);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("aus_3.STR")));

    {
        QFile f(py);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("x = 1\nif x\n    pass\n");
    }
    const Outcome bad = Quelbrix({"--export", py, dir.filePath("fehler.svg")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("prog.py kann nicht gelesen werden: Zeile 2: ")) << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("fehler.svg")));
}

} // namespace
