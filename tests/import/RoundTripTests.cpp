#include "DiagramText.h"
#include "export/CodeWriter.h"
#include "import/PythonReader.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using namespace import;

std::unique_ptr<TStruktogramm> Seq(std::vector<std::unique_ptr<TElement>> elements)
{
    SequenceBuilder b;
    for (auto& e : elements)
        b.Add(std::move(e));
    return b.Finish(QString());
}

template <typename... E>
std::unique_ptr<TStruktogramm> Of(E... e)
{
    std::vector<std::unique_ptr<TElement>> v;
    (v.push_back(std::move(e)), ...);
    return Seq(std::move(v));
}

std::unique_ptr<TElement> S(QStringList lines) { return MakeSimple(ElementKind::Block, lines); }

// A diagram whose texts are code, written as a Python skeleton and read back,
// keeps its structure and texts: every element kind, nested.
TEST(PythonRoundTrip, DiagramToProgramToDiagramKeepsTheStructure)
{
    TestContext ctx;
    std::vector<std::unique_ptr<TStruktogramm>> branches;
    branches.push_back(Of(MakeSimple(ElementKind::Call, {"eins()"})));
    branches.push_back(Of(S({})));
    branches.push_back(Of(S({"n = 0"})));
    auto diagram = Of(
        S({"n = 3", "s = 0"}),
        MakeIf({"n > 0"}, Of(MakeSimple(ElementKind::Call, {"print(n)"})), Of(S({}))),
        MakeLoop(ElementKind::While, {"n > 0"},
                 Of(S({"s = s + n"}), MakeIf({"s > 100"}, Of(MakeSimple(ElementKind::Exit, {"break"})), Of(S({}))),
                    S({"n = n - 1"}))),
        MakeLoop(ElementKind::Repeat, {"n >= 3"}, Of(S({"n = n + 1"}))),
        MakeLoop(ElementKind::Endlos, {}, Of(MakeSimple(ElementKind::Call, {"warte()"}))),
        MakeCase({"n"}, {"1", "2", "sonst"}, std::move(branches), true), MakeSimple(ElementKind::Exit, {"return s"}));
    auto doc = MakeDocument(QStringLiteral("summe"), {}, std::move(diagram));
    const QString expected = DiagramText(*doc->Struktogramm);

    const QString program = CodeText(*doc, CodeLanguage::Python);
    const ImportedDiagrams back = ReadPython(program, QStringLiteral("summe"));
    ASSERT_EQ(back.Diagrams.size(), 1u) << program.toStdString();
    EXPECT_EQ(back.Diagrams[0]->Title, "summe()");
    // The exit outside a loop is written as "return" with its text as a
    // comment, which the import does not keep.
    QString expectedBack = expected;
    expectedBack.replace("X(return s)", "X(return)");
    EXPECT_EQ(DiagramText(*back.Diagrams[0]->Struktogramm), expectedBack) << program.toStdString();
}

} // namespace
