#include "model/Document.h"
#include "persist/DocumentFile.h"
#include "export/ExportCommand.h"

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
    EXPECT_TRUE(help.out.contains("--export")) << help.out.toStdString();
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
