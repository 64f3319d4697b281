#include "DiagramFixture.h"

#include "export/CodeWriter.h"
#include "export/Export.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace fixture;
using L = CodeLanguage;

// The routine's body, its indentation taken off: the lines between the
// routine's head and its end.
QString Body(const QString& code, CodeLanguage language)
{
    QStringList lines = code.split('\n');
    lines.removeLast(); // the text ends with a line break
    const int head = language == L::Python || language == L::Java ? 1 : 2;
    const int tail = language == L::Python ? 0 : 1;
    lines = lines.mid(head, lines.size() - head - tail);
    const int indent = language == L::Pascal ? 2 : 4;
    for (QString& line : lines)
        line = line.mid(indent);
    return lines.join('\n') + '\n';
}

struct KindCase {
    const char* kind;
    std::function<Items()> items;
    const char* python;
    const char* java;
    const char* c;
    const char* pascal;
};

Items Statement() { return Of(Make(ElementKind::Block, {"x <- 1", "  y := x <> 2", "s = \"a<-b\""})); }
Items Empty() { return Of(Make(ElementKind::Block)); }
Items Decision()
{
    return Of(With(Make(ElementKind::If, {"x = 1"}), Of(Make(ElementKind::Block, {"a <- 1"})),
                   Of(Make(ElementKind::Block, {"a <- 2"}))));
}
Items DecisionWithoutElse()
{
    return Of(With(Make(ElementKind::If, {"x >= 1"}), Of(Make(ElementKind::Block, {"a <- 1"})), Of(Make(ElementKind::Block))));
}
Items While() { return Of(With(Make(ElementKind::While, {"i != n"}), Of(Make(ElementKind::Block, {"i <- i + 1"})))); }
Items Repeat() { return Of(With(Make(ElementKind::Repeat, {"i == n"}), Of(Make(ElementKind::Block, {"i <- i + 1"})))); }
Items Endless() { return Of(With(Make(ElementKind::Endlos), Of(Make(ElementKind::Block, {"i <- i + 1"})))); }
Items Case()
{
    return Of(With(fixture::Case({"n"}, {"1", "2", "sonst"}, true), Of(Make(ElementKind::Block, {"a <- 1"})),
                   Of(Make(ElementKind::Block)), Of(Make(ElementKind::Block, {"a <- 0"}))));
}
Items Call() { return Of(Make(ElementKind::Call, {"ausgabe", "drucke(x)"})); }
Items Exit()
{
    return Of(With(Make(ElementKind::Endlos), Of(Make(ElementKind::Exit, {"Schluss"}))), Make(ElementKind::Exit, {"Ende"}));
}

const KindCase kKinds[] = {
    {"statement", Statement,
     "x = 1\ny = x != 2\ns = \"a<-b\"\n",
     "x = 1;\ny = x != 2;\ns = \"a<-b\";\n",
     "x = 1;\ny = x != 2;\ns = \"a<-b\";\n",
     "x := 1;\ny := x <> 2;\ns = \"a<-b\";\n"},
    {"empty statement", Empty, "pass\n", ";\n", ";\n", "\n"},
    {"decision", Decision,
     "if x == 1:\n    a = 1\nelse:\n    a = 2\n",
     "if (x == 1) {\n    a = 1;\n} else {\n    a = 2;\n}\n",
     "if (x == 1) {\n    a = 1;\n} else {\n    a = 2;\n}\n",
     "if x = 1 then\nbegin\n  a := 1;\nend\nelse\nbegin\n  a := 2;\nend;\n"},
    {"decision without else", DecisionWithoutElse,
     "if x >= 1:\n    a = 1\n",
     "if (x >= 1) {\n    a = 1;\n}\n",
     "if (x >= 1) {\n    a = 1;\n}\n",
     "if x >= 1 then\nbegin\n  a := 1;\nend;\n"},
    {"pre-tested loop", While,
     "while i != n:\n    i = i + 1\n",
     "while (i != n) {\n    i = i + 1;\n}\n",
     "while (i != n) {\n    i = i + 1;\n}\n",
     "while i <> n do\nbegin\n  i := i + 1;\nend;\n"},
    {"post-tested loop", Repeat,
     "while True:\n    i = i + 1\n    if i == n:\n        break\n",
     "do {\n    i = i + 1;\n} while (!(i == n));\n",
     "do {\n    i = i + 1;\n} while (!(i == n));\n",
     "repeat\n  i := i + 1;\nuntil i = n;\n"},
    {"endless loop", Endless,
     "while True:\n    i = i + 1\n",
     "while (true) {\n    i = i + 1;\n}\n",
     "for (;;) {\n    i = i + 1;\n}\n",
     "while true do\nbegin\n  i := i + 1;\nend;\n"},
    {"case", Case,
     "match n:\n    case 1:\n        a = 1\n    case 2:\n        pass\n    case _:\n        a = 0\n",
     "switch (n) {\n    case 1:\n        a = 1;\n        break;\n    case 2:\n        ;\n        break;\n    default:\n"
     "        a = 0;\n        break;\n}\n",
     "switch (n) {\n    case 1:\n        a = 1;\n        break;\n    case 2:\n        ;\n        break;\n    default:\n"
     "        a = 0;\n        break;\n}\n",
     "case n of\n  1:\n    begin\n      a := 1;\n    end;\n  2:\n    begin\n    end;\n  else\n    a := 0;\nend;\n"},
    {"call", Call,
     "ausgabe()\ndrucke(x)\n",
     "ausgabe();\ndrucke(x);\n",
     "ausgabe();\ndrucke(x);\n",
     "ausgabe;\ndrucke(x);\n"},
    {"exit", Exit,
     "while True:\n    break  # Schluss\nreturn  # Ende\n",
     "while (true) {\n    break;  // Schluss\n}\nreturn;  // Ende\n",
     "for (;;) {\n    break;  /* Schluss */\n}\nreturn;  /* Ende */\n",
     "while true do\nbegin\n  break;  (* Schluss *)\nend;\nexit;  (* Ende *)\n"},
};

TEST(CodeExport, EveryKindInEveryLanguage)
{
    for (const KindCase& k : kKinds) {
        TDocument doc;
        doc.Title = "Test";
        Build(doc, k.items());
        const std::pair<CodeLanguage, const char*> expected[] = {
            {L::Python, k.python}, {L::Java, k.java}, {L::C, k.c}, {L::Pascal, k.pascal}};
        for (const auto& [language, text] : expected) {
            SCOPED_TRACE(std::string(k.kind) + " in language " + std::to_string(static_cast<int>(language)));
            EXPECT_EQ(Body(CodeText(doc, language), language).toStdString(), text);
        }
    }
}

TEST(CodeExport, RoutineNamedAfterTheTitleWithTheCommentAbove)
{
    TDocument doc;
    doc.Title = "Größte Zahl (Übung 3)";
    doc.Comment = QStringList{"Sucht das Maximum", "*/ *) \\u000a"};
    Build(doc, Empty());
    EXPECT_EQ(CodeText(doc, L::Python).toStdString(), "# Sucht das Maximum\n# */ *) \\u000a\ndef Groesste_Zahl_Uebung_3():\n    pass\n");
    EXPECT_EQ(CodeText(doc, L::Java).toStdString(),
              "// Sucht das Maximum\n// */ *) \\ u000a\nstatic void Groesste_Zahl_Uebung_3() {\n    ;\n}\n");
    EXPECT_EQ(CodeText(doc, L::C).toStdString(),
              "/* Sucht das Maximum */\n/* * / *) \\u000a */\nvoid Groesste_Zahl_Uebung_3(void)\n{\n    ;\n}\n");
    EXPECT_EQ(CodeText(doc, L::Pascal).toStdString(),
              "(* Sucht das Maximum *)\n(* */ * ) \\u000a *)\nprocedure Groesste_Zahl_Uebung_3;\nbegin\nend;\n");

    const std::tuple<const char*, CodeLanguage, const char*> names[] = {
        {"", L::Python, "struktogramm"}, {"3 Wege", L::C, "_3_Wege"}, {"while", L::Java, "while_"},
        {"BEGIN", L::Pascal, "BEGIN_"},  {"Begin", L::C, "Begin"},     {"--", L::Python, "struktogramm"},
    };
    for (const auto& [title, language, name] : names)
        EXPECT_EQ(RoutineName(title, language).toStdString(), name) << title;
}

QString Found(const QString& program) { return QStandardPaths::findExecutable(program); }

// A diagram whose texts are code gives a Python and a C file that their
// compilers accept.
TEST(CodeExport, SkeletonsOfCodeCompile)
{
    TDocument doc;
    doc.Title = "Zähle Teiler";
    doc.Comment = QStringList{"Zählt die Teiler von n."};
    Build(doc, Of(Make(ElementKind::Block, {"n <- 12", "t := 0", "i <- 1", "k <- 0"}),
                  With(Make(ElementKind::While, {"i <= n"}),
                       Of(With(Make(ElementKind::If, {"n % i = 0"}), Of(Make(ElementKind::Block, {"t <- t + 1"})),
                               Of(Make(ElementKind::Block))),
                          Make(ElementKind::Block, {"i <- i + 1"}))),
                  With(Make(ElementKind::Repeat, {"k >= 3"}), Of(Make(ElementKind::Block, {"k <- k + 1"}))),
                  With(fixture::Case({"t"}, {"1", "2", "sonst"}, true), Of(Make(ElementKind::Call, {"puts(\"eins\")"})),
                       Of(Make(ElementKind::Block)), Of(Make(ElementKind::Block, {"k <- t"}))),
                  With(Make(ElementKind::Endlos), Of(Make(ElementKind::Exit, {"fertig"}))),
                  Make(ElementKind::Exit)));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Compiler {
        const char* file;
        const char* program;
        QStringList args;
        // Declarations the texts assume, put in front of the skeleton.
        QByteArray prelude;
    };
    const Compiler compilers[] = {
        {"teiler.py", "python3", {"-m", "py_compile"}, ""},
        {"teiler.c", "gcc", {"-fsyntax-only", "-Werror=implicit-function-declaration"},
         "#include <stdio.h>\nint n, t, i, k;\n"},
    };
    int compiled = 0;
    for (const Compiler& c : compilers) {
        const QString program = Found(c.program);
        if (program.isEmpty())
            continue;
        const QString path = dir.filePath(c.file);
        const ExportResult r = ExportPage(doc, path);
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray code = f.readAll();
        EXPECT_TRUE(code.contains("Zählt")) << "UTF-8";
        f.resize(0);
        f.write(c.prelude + code);
        f.close();
        QProcess p;
        p.start(program, c.args + QStringList{path});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << c.program << ": " << p.readAllStandardError().toStdString() << "\n" << code.toStdString();
        ++compiled;
    }
    if (compiled == 0)
        GTEST_SKIP() << "neither python3 nor gcc is installed";
}

} // namespace
