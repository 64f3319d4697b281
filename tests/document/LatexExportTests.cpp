#include "DiagramFixture.h"

#include "export/Export.h"
#include "export/LatexWriter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace fixture;

// Every element kind, texts with every character LaTeX gives a meaning.
void BuildEveryKind(TDocument& doc)
{
    doc.Title = QStringLiteral("Prüfe & zähle 100%");
    doc.Comment = QStringList{QStringLiteral("Kommentar mit $ und #"), QStringLiteral("zweite\tZeile")};
    Build(doc, Of(Make(ElementKind::Block, {QStringLiteral("summe <- 0"),
                                            QStringLiteral(R"(a_b := {x} ~ ^ \ | < > & % $ #)")}),
                  Make(ElementKind::Call, {QStringLiteral("Ausgabe(summe)")}),
                  With(Make(ElementKind::If, {QStringLiteral("x -- y ``gleich''?")}),
                       Of(Make(ElementKind::Block, {QStringLiteral("Größe ändern")})),
                       Of(Make(ElementKind::Exit, {QStringLiteral("fertig")}))),
                  With(Make(ElementKind::While, {QStringLiteral("i < n")}), Of(Make(ElementKind::Block, {QStringLiteral("i <- i + 1")}))),
                  With(Make(ElementKind::Repeat, {QStringLiteral("i = 0")}), Of(Make(ElementKind::Block))),
                  With(Make(ElementKind::Endlos), Of(Make(ElementKind::Exit, {QStringLiteral("Abbruch")}))),
                  With(Case({QStringLiteral("wahl")}, {QStringLiteral("1"), QStringLiteral("2_b"), QStringLiteral("sonst")}, true),
                       Of(Make(ElementKind::Block, {QStringLiteral("eins")})), Of(Make(ElementKind::Block, {QStringLiteral("zwei")})),
                       Of(Make(ElementKind::Block, {QStringLiteral("anders")}))),
                  With(Case({QStringLiteral("w")}, {QStringLiteral("a"), QStringLiteral("b")}, false),
                       Of(Make(ElementKind::Block, {QStringLiteral("A")})), Of(Make(ElementKind::Block, {QStringLiteral("B")})))));
}

// The text with the sizes the layout gives (heights, widths) replaced by
// letters; they are checked on their own.
QString WithoutSizes(QString text)
{
    text.replace(QRegularExpression(QStringLiteral(R"(\\begin\{struktogramm\}\(\d+,\d+\))")),
                 QStringLiteral(R"(\begin{struktogramm}(w,h))"));
    text.replace(QRegularExpression(QStringLiteral(R"(\[\d+\])")), QStringLiteral("[h]"));
    text.replace(QRegularExpression(QStringLiteral(R"(\\ifthenelse\[h\]\{\d+\}\{\d+\})")),
                 QStringLiteral(R"(\ifthenelse[h]{w}{w})"));
    return text;
}

TEST(LatexExport, EveryKindWithItsStruktexCommandAndEscapedTexts)
{
    TDocument doc;
    BuildEveryKind(doc);
    const QString expected = QStringLiteral(R"(% Prüfe & zähle 100%
% Kommentar mit $ und #
% zweite Zeile
\begin{struktogramm}(w,h)
  \assign[h]{\begin{tabular}{@{}l@{}}summe \(\gets\) 0\\a\_b := \{x\} \textasciitilde{} \textasciicircum{} \textbackslash{} \textbar{} \textless{} \textgreater{} \& \% \$ \#\end{tabular}}
  \sub[h]{Ausgabe(summe)}
  \ifthenelse[h]{w}{w}{x -{}- y `{}`gleich'{}'?}{ja}{nein}
    \assign[h]{Größe ändern}
  \change
    \exit[h]{fertig}
  \ifend
  \while[h]{i \textless{} n}
    \assign[h]{i \(\gets\) i + 1}
  \whileend
  \until[h]{i = 0}
    \assign[h]{\(\emptyset\)}
  \untilend
  \forever[h]
    \exit[h]{Abbruch}
  \foreverend
  \case[h]{3}{3}{wahl}{1}
    \assign[h]{eins}
  \switch{2\_b}
    \assign[h]{zwei}
  \switch[r]{sonst}
    \assign[h]{anders}
  \caseend
  \case[h]{2}{2}{w}{a}
    \assign[h]{A}
  \switch{b}
    \assign[h]{B}
  \caseend
\end{struktogramm}
)");
    EXPECT_EQ(WithoutSizes(LatexText(doc)).toStdString(), expected.toStdString());
}

// The environment has the diagram's size in whole millimetres, and the
// heights given to the elements of a sequence add up to it.
TEST(LatexExport, SizesInWholeMillimetresAddUp)
{
    TDocument doc;
    BuildEveryKind(doc);
    const QString text = LatexText(doc);
    const TStruktogramm& diagram = *doc.Struktogramm;
    const QRegularExpressionMatch env = QRegularExpression(QStringLiteral(R"(\\begin\{struktogramm\}\((\d+),(\d+)\))")).match(text);
    ASSERT_TRUE(env.hasMatch());
    EXPECT_EQ(env.captured(1).toInt(), std::lround(diagram.Width / 10.0));
    EXPECT_EQ(env.captured(2).toInt(), std::lround(diagram.Height / 10.0));

    // The top level's elements stand at two spaces; a compound's height is
    // its head's, so a compound's whole height is not in the text. Sum the
    // simple elements' heights and the compounds' heights from the layout.
    int sum = 0;
    for (int i = 0; i < diagram.Count(); ++i) {
        const TElement& e = diagram.At(i);
        sum += static_cast<int>(std::lround((e.Top + e.Height - diagram.Top) / 10.0) - std::lround((e.Top - diagram.Top) / 10.0));
    }
    EXPECT_EQ(sum, env.captured(2).toInt());
    const QRegularExpressionMatch assign = QRegularExpression(QStringLiteral(R"(\n  \\assign\[(\d+)\])")).match(text);
    ASSERT_TRUE(assign.hasMatch());
    const TElement& first = diagram.At(0);
    EXPECT_EQ(assign.captured(1).toInt(), std::lround((first.Top + first.Height - diagram.Top) / 10.0));

    // The decision's branches keep their share of the width.
    const QRegularExpressionMatch ifs = QRegularExpression(QStringLiteral(R"(\\ifthenelse\[\d+\]\{(\d+)\}\{(\d+)\})")).match(text);
    ASSERT_TRUE(ifs.hasMatch());
    const auto& decision = static_cast<const TIf&>(diagram.At(2));
    EXPECT_EQ(ifs.captured(1).toInt(), std::lround(decision.YesBranch->Width / 10.0));
    EXPECT_EQ(ifs.captured(2).toInt(), std::lround(decision.NoBranch->Width / 10.0));
}

QString Found(const QString& program) { return QStandardPaths::findExecutable(program); }

// Where pdflatex and struktex are installed, the written fragment compiles in
// a document that loads struktex and inputenc (utf8).
TEST(LatexExport, CompilesWithPdflatex)
{
    const QString pdflatex = Found(QStringLiteral("pdflatex"));
    const QString kpsewhich = Found(QStringLiteral("kpsewhich"));
    if (pdflatex.isEmpty() || kpsewhich.isEmpty())
        GTEST_SKIP() << "pdflatex is not installed; the LaTeX export is not compiled";
    QProcess find;
    find.start(kpsewhich, {QStringLiteral("struktex.sty")});
    find.waitForFinished(30000);
    if (find.readAllStandardOutput().trimmed().isEmpty())
        GTEST_SKIP() << "the LaTeX package struktex is not installed; the LaTeX export is not compiled";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDocument doc;
    BuildEveryKind(doc);
    const ExportResult r = ExportPage(doc, dir.filePath(QStringLiteral("diagramm.tex")));
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    {
        QFile main(dir.filePath(QStringLiteral("haupt.tex")));
        ASSERT_TRUE(main.open(QIODevice::WriteOnly));
        main.write("\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n\\usepackage{struktex}\n"
                   "\\begin{document}\n\\input{diagramm.tex}\n\\end{document}\n");
    }
    QProcess latex;
    latex.setWorkingDirectory(dir.path());
    latex.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"), QStringLiteral("haupt.tex")});
    ASSERT_TRUE(latex.waitForFinished(120000));
    EXPECT_EQ(latex.exitCode(), 0) << latex.readAllStandardOutput().right(3000).toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("haupt.pdf"))));
}

} // namespace
