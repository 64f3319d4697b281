#include "DiagramText.h"
#include "import/PythonReader.h"
#include "persist/DocumentFile.h"
#include "persist/FieldLimits.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace {

// The diagram of a module without functions.
QString ModuleText(const char* source)
{
    const ImportedDiagrams r = ReadPython(QString::fromUtf8(source), QStringLiteral("prog"));
    EXPECT_EQ(r.Diagrams.size(), 1u);
    return r.Diagrams.empty() ? QString() : DiagramText(*r.Diagrams[0]->Struktogramm);
}

TEST(PythonImport, EveryConstructAsItsElement)
{
    TestContext ctx;
    struct Case {
        const char* what;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"simple statements share a block", "a = 1\nb: int = 2\nimport os\n", "S(a = 1|b: int = 2|import os)"},
        {"a block takes eight statements", "a=1\nb=2\nc=3\nd=4\ne=5\nf=6\ng=7\nh=8\ni=9\n",
         "S(a=1|b=2|c=3|d=4|e=5|f=6|g=7|h=8); S(i=9)"},
        {"bare calls are calls", "print(x)\ny = f(1)\nobj.items[0].run(2)\nz()[1]\n",
         "C(print(x)); S(y = f(1)); C(obj.items[0].run(2)); S(z()[1])"},
        {"semicolons separate statements", "a = 1; f(a); b = 2\n", "S(a = 1); C(f(a)); S(b = 2)"},
        {"if elif else nests in the no branch",
         "if a < b:\n    x = 1\nelif a == b:\n    x = 2\nelse:\n    x = 3\n",
         "If(a < b){S(x = 1)}{If(a == b){S(x = 2)}{S(x = 3)}}"},
        {"if without else", "if ok: go()\n", "If(ok){C(go())}{-}"},
        {"pre-tested loop", "while i < 10:\n    i += 1\n", "W(i < 10){S(i += 1)}"},
        {"while True ending in if break is post-tested",
         "while True:\n    n = n + 1\n    if n > 5:\n        break\n", "R(n > 5){S(n = n + 1)}"},
        {"other while True is endless", "while True:\n    tick()\n    if stop: break\n    wait()\n",
         "E{C(tick()); If(stop){X(break)}{-}; C(wait())}"},
        {"for loop", "for i, v in enumerate(xs):\n    print(i)\n", "W(für i, v in enumerate(xs)){C(print(i))}"},
        {"match with otherwise",
         "match cmd:\n    case \"go\":\n        go()\n    case 1 | 2:\n        pass\n    case _:\n        raise ValueError(cmd)\n",
         "Case(cmd)[\"go\":{C(go())}|1 | 2:{-}|sonst:{X(raise ValueError(cmd))}]*"},
        {"match without otherwise", "match p:\n    case (x, y) if x > y:\n        swap()\n",
         "Case(p)[(x, y) if x > y:{C(swap())}]"},
        {"match as a name is no match", "match = re.match(p, s)\nmatch.group(1)\n",
         "S(match = re.match(p, s)); C(match.group(1))"},
        {"exits", "for x in xs:\n    if x:\n        continue\n    return x\nraise\n",
         "W(für x in xs){If(x){X(continue)}{-}; X(return x)}; X(raise)"},
        {"comments and hashes in strings", "# head\ns = \"a # b\"  # tail\n  # indented comment\nt = '#'\n",
         "S(s = \"a # b\"|t = '#')"},
        {"statements over several lines", "x = f(1,\n      2)  # c\ntotal = (a +\n         b)\ny = 1 + \\\n    2\n",
         "S(x = f(1, 2)|total = (a + b)|y = 1 + 2)"},
        {"tabs indent", "if a:\n\tx = 1\n\tif b:\n\t\ty = 2\n", "If(a){S(x = 1); If(b){S(y = 2)}{-}}{-}"},
        {"pass leaves the empty block", "if a:\n    pass\nelse:\n    pass\n", "If(a){-}{-}"},
        {"triple-quoted text keeps its lines", "s = \"\"\"eins\nzwei\"\"\"\n", "S(s = \"\"\"eins|zwei\"\"\")"},
        {"with is its first line and its content", "with open(p) as f:\n    data = f.read()\n",
         "S(with open(p) as f:); S(data = f.read())"},
        {"try with its parts below each other",
         "try:\n    run()\nexcept (IOError, OSError) as e:\n    log(e)\nfinally:\n    close()\n",
         "S(try:); C(run()); S(except (IOError, OSError) as e:); C(log(e)); S(finally:); C(close())"},
        {"class is one statement", "class Point(Base):\n    x = 0\n    y = 0\np = Point()\n",
         "S(class Point(Base):); S(p = Point())"},
        {"loop else follows the loop", "for x in xs:\n    f(x)\nelse:\n    g()\n",
         "W(für x in xs){C(f(x))}; S(else:); C(g())"},
        {"an empty file", "", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ModuleText(c.source), QString::fromUtf8(c.expected));
    }
}

TEST(PythonImport, FunctionsBecomeDiagramsWithSignatureAndDocstring)
{
    TestContext ctx;
    const char* source = R"py(#!/usr/bin/env python3
"""Werkzeuge für Flächen."""
import math

@functools.cache
@register(name="fläche")
def area(w: float, h: float = 1.0) -> float:
    """Die Fläche eines Rechtecks.

    Beide Seiten in Metern.
    """
    def square(x):
        return x * x
    return w * h

class Shape:
    def draw(self, *args, **kw) -> None:
        pass

async def fetch(url):  # comment
    async with session.get(url) as r:
        return await r.text()

if __name__ == "__main__":
    print(area(2, 3))
)py";
    const ImportedDiagrams r = ReadPython(QString::fromUtf8(source), QStringLiteral("flaechen"));
    ASSERT_EQ(r.Diagrams.size(), 5u);
    const auto title = [&](std::size_t i) { return r.Diagrams[i]->Title; };
    EXPECT_EQ(title(0), "flaechen");
    EXPECT_EQ(r.Diagrams[0]->Comment, QStringList{"Werkzeuge für Flächen."});
    EXPECT_EQ(DiagramText(*r.Diagrams[0]->Struktogramm),
              "S(import math); S(class Shape:); If(__name__ == \"__main__\"){C(print(area(2, 3)))}{-}");
    EXPECT_EQ(title(1), "area(w: float, h: float = 1.0) -> float");
    EXPECT_EQ(r.Diagrams[1]->Comment, (QStringList{"Die Fläche eines Rechtecks.", "", "Beide Seiten in Metern."}));
    EXPECT_EQ(DiagramText(*r.Diagrams[1]->Struktogramm), "X(return w * h)");
    EXPECT_EQ(title(2), "square(x)");
    EXPECT_EQ(DiagramText(*r.Diagrams[2]->Struktogramm), "X(return x * x)");
    EXPECT_EQ(title(3), "Shape.draw(self, *args, **kw) -> None");
    EXPECT_EQ(DiagramText(*r.Diagrams[3]->Struktogramm), "-");
    EXPECT_EQ(title(4), "fetch(url)");
    EXPECT_EQ(DiagramText(*r.Diagrams[4]->Struktogramm), "S(async with session.get(url) as r:); X(return await r.text())");
    // What could only be approximated is named with its line.
    ASSERT_EQ(r.Notes.size(), 2);
    EXPECT_TRUE(r.Notes[0].startsWith("Zeile 16: Klasse „Shape“")) << r.Notes[0].toStdString();
    EXPECT_TRUE(r.Notes[1].startsWith("Zeile 21: „with“")) << r.Notes[1].toStdString();
}

TEST(PythonImport, ModuleOfDefinitionsOnlyGivesNoModuleDiagram)
{
    TestContext ctx;
    const ImportedDiagrams r =
        ReadPython(QStringLiteral("import sys\n\ndef main():\n    sys.exit(0)\n"), QStringLiteral("m"));
    ASSERT_EQ(r.Diagrams.size(), 1u);
    EXPECT_EQ(r.Diagrams[0]->Title, "main()");
    EXPECT_EQ(DiagramText(*r.Diagrams[0]->Struktogramm), "C(sys.exit(0))");
}

TEST(PythonImport, LongTextsAreCutIntoLinesTheFileHolds)
{
    TestContext ctx;
    const QString name(300, QLatin1Char('v'));
    const ImportedDiagrams r = ReadPython(QStringLiteral("%1 = 1\n").arg(name), QStringLiteral("m"));
    const QStringList lines = r.Diagrams[0]->Struktogramm->At(0).Lines;
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 255);
    EXPECT_EQ(lines.join(QString()), name + " = 1");

    // More lines than an element holds in the file are refused, not cut.
    const QString many = QStringLiteral("x = 1\ns = '''%1'''\n").arg(QString(MaxCount, QLatin1Char('\n')));
    try {
        ReadPython(many, QStringLiteral("m"));
        ADD_FAILURE() << "accepted";
    } catch (const DocumentError& e) {
        EXPECT_TRUE(e.Message().contains("mehr als 32767 Zeilen")) << e.what();
    }
}

TEST(PythonImport, TextsHoldWhatTheFileHolds)
{
    // Characters a document file cannot hold arrive as it will save them.
    TestContext ctx;
    const ImportedDiagrams r = ReadPython(QStringLiteral("def f(x):\n"
                                                         "    \"\"\"Prüft x \u2264 3.\"\"\"\n"
                                                         "    if \u03B1 <= 3:\n"
                                                         "        y = '\u6F22'\n"),
                                          QStringLiteral("m"));
    ASSERT_EQ(r.Diagrams.size(), 1u);
    TDocument& doc = *r.Diagrams[0];
    EXPECT_EQ(doc.Comment, QStringList{QStringLiteral("Prüft x ? 3.")});
    const TElement& decision = doc.Struktogramm->At(0);
    EXPECT_EQ(decision.Lines, QStringList{QStringLiteral("? <= 3")});

    TDocument reread;
    ReadDocument(WriteDocument(doc), reread);
    EXPECT_EQ(reread.Comment, doc.Comment);
    EXPECT_EQ(reread.Struktogramm->At(0).Lines, decision.Lines);
}

TEST(PythonImport, RefusesASyntaxErrorNamingItsLine)
{
    TestContext ctx;
    struct Case {
        const char* source;
        const char* message; // the start of the message
    };
    const Case cases[] = {
        {"if x\n    y = 1\n", "Zeile 1: Nach „if …“ fehlt der Doppelpunkt."},
        {"a = 1\nx = (1,\n2\n", "Zeile 2: Die Klammer „(“ wird nie geschlossen."},
        {"x = [1, 2)\n", "Zeile 1: „)“ passt nicht"},
        {"def f():\nreturn 1\n", "Zeile 1: Nach „def …:“ fehlt der eingerückte Block."},
        {"a = 1\n    b = 2\n", "Zeile 2: Unerwartete Einrückung."},
        {"if a:\n    x = 1\n  y = 2\n", "Zeile 3: Die Einrückung passt zu keiner äußeren Ebene."},
        {"x = 1\nprint \"hallo\"\n", "Zeile 2: Ungültige Syntax bei „\"hallo\"“."},
        {"x = = 1\n", "Zeile 1: Ungültige Syntax bei „=“."},
        {"x = 1 +\n", "Zeile 1: Die Anweisung ist unvollständig."},
        {"s = 'abc\n", "Zeile 1: Die Zeichenkette endet nicht."},
        {"t = \"\"\"offen\n\nx = 1\n", "Zeile 1: Die Zeichenkette endet nicht."},
        {"pass\nelse:\n    pass\n", "Zeile 2: „else“ ohne passendes „if“."},
        {"x = 1 $ 2\n", "Zeile 1: Das Zeichen „$“"},
        {"match x:\n    case _:\n        pass\n    case 1:\n        pass\n", "Zeile 4: „case _“ muss der letzte Fall sein."},
        {"try:\n    pass\nx = 1\n", "Zeile 1: Zu „try“ fehlt „except“ oder „finally“."},
        {"for x:\n    pass\n", "Zeile 1: In „for …“ fehlt „in“."},
        {"@decorator\nx = 1\n", "Zeile 2: Nach einem Dekorator"},
        {"while :\n    pass\n", "Zeile 1: Nach „while“ fehlt die Bedingung."},
        {"def (x):\n    pass\n", "Zeile 1: Ungültige Syntax bei „(“."},
        {"x = 1 if y\nelse: 2\n", "Zeile 2: „else“ ohne passendes „if“."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            ReadPython(QString::fromUtf8(c.source), QStringLiteral("m"));
            ADD_FAILURE() << "accepted";
        } catch (const DocumentError& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

TEST(PythonImport, NestingBeyondTheFileLimitIsRefused)
{
    TestContext ctx;
    // An "elif" nests one level deeper each, without indentation.
    QString source = QStringLiteral("if x == 0:\n    pass\n");
    for (int i = 1; i <= 100; ++i)
        source += QStringLiteral("elif x == %1:\n    pass\n").arg(i);
    try {
        ReadPython(source, QStringLiteral("m"));
        ADD_FAILURE() << "accepted";
    } catch (const DocumentError& e) {
        EXPECT_EQ(e.Why(), DocumentError::Reason::TooDeep);
        EXPECT_TRUE(e.Message().contains("tiefer als 100 Ebenen")) << e.what();
    }
    // Indentation deeper than the interpreter allows stops before any recursion.
    QString deep;
    for (int i = 0; i < 150; ++i)
        deep += QString(i * 1, QLatin1Char(' ')) + QStringLiteral("with a:\n");
    deep += QString(150, QLatin1Char(' ')) + QStringLiteral("pass\n");
    EXPECT_THROW(ReadPython(deep, QStringLiteral("m")), DocumentError);
}

} // namespace
