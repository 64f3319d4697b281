#include "DiagramText.h"
#include "import/ImportFile.h"
#include "import/NsdReader.h"
#include "import/StruktogReader.h"
#include "persist/DocumentFile.h"
#include "support/TestContext.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every element kind of the XML format, nested, with a comment, quotes in a
// text and a case without default branch.
const char* kNsd = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<root xmlns:nsd="https://structorizer.fisch.lu" version="3.32-25" text="&#34;Ablauf(n: int)&#34;"
      comment="&#34;Erste Zeile&#34;,&#34;zweite Zeile&#34;" color="ffffff" type="sub" style="nice">
  <children>
    <instruction text="&#34;a &lt;- 1&#34;,&#34;b &lt;- &#34;&#34;x&#34;&#34;&#34;" comment="" color="ffffff" rotated="0" disabled="0"></instruction>
    <alternative text="&#34;a &gt; b&#34;" comment="" color="ffffff" disabled="0">
      <qTrue><call text="&#34;tausche(a, b)&#34;" comment="" color="ffffff" disabled="0"></call></qTrue>
      <qFalse color="ffffff"></qFalse>
    </alternative>
    <case text="&#34;farbe&#34;,&#34;1&#34;,&#34;2&#34;,&#34;default&#34;" comment="" color="ffffff" disabled="0">
      <qCase><instruction text="&#34;rot&#34;" comment="" color="ffffff" rotated="0" disabled="0"></instruction></qCase>
      <qCase></qCase>
      <qCase><jump text="&#34;exit 1&#34;" comment="" color="ffffff" disabled="0"></jump></qCase>
    </case>
    <case text="&#34;k&#34;,&#34;0&#34;,&#34;%&#34;" comment="" color="ffffff" disabled="0">
      <qCase><instruction text="&#34;null&#34;" comment="" color="ffffff" rotated="0" disabled="0"></instruction></qCase>
      <qCase></qCase>
    </case>
    <for text="&#34;for i &lt;- 1 to n&#34;" comment="" counterVar="i" startValue="1" endValue="n" stepConst="1" style="COUNTER" color="ffffff" disabled="0">
      <qFor>
        <while text="&#34;while x &gt; 0&#34;" comment="" color="ffffff" disabled="0">
          <qWhile><instruction text="&#34;x &lt;- x - 1&#34;" comment="" color="ffffff" rotated="0" disabled="0"></instruction></qWhile>
        </while>
      </qFor>
    </for>
    <repeat text="&#34;until fertig&#34;" comment="" color="ffffff" disabled="0"><qRepeat></qRepeat></repeat>
    <forever comment="" color="ffffff" disabled="0" text="">
      <qForever><jump text="&#34;leave&#34;" comment="" color="ffffff" disabled="0"></jump></qForever>
    </forever>
    <parallel text="" comment="" color="ffffff" disabled="0">
      <qPara><call text="&#34;links()&#34;" comment="" color="ffffff" disabled="0"></call></qPara>
      <qPara><call text="&#34;rechts()&#34;" comment="" color="ffffff" disabled="0"></call></qPara>
    </parallel>
    <try text="&#34;ex&#34;" comment="" color="ffffff" disabled="0">
      <qTry><instruction text="&#34;lies()&#34;" comment="" color="ffffff" rotated="0" disabled="0"></instruction></qTry>
      <qCatch></qCatch>
      <qFinally><instruction text="&#34;schliesse()&#34;" comment="" color="ffffff" rotated="0" disabled="0"></instruction></qFinally>
    </try>
  </children>
</root>
)xml";

const char* kNsdExpected =
    "S(a <- 1|b <- \"x\"); If(a > b){C(tausche(a, b))}{-}; "
    "Case(farbe)[1:{S(rot)}|2:{-}|default:{X(exit 1)}]*; Case(k)[0:{S(null)}]; "
    "W(for i <- 1 to n){W(while x > 0){S(x <- x - 1)}}; R(until fertig){-}; E{X(leave)}; "
    "Case(parallel)[Zweig 1:{C(links())}|Zweig 2:{C(rechts())}]; "
    "Case(try)[try:{S(lies())}|catch ex:{-}|finally:{S(schliesse())}]";

TEST(NsdImport, EveryElementKind)
{
    TestContext ctx;
    const ImportedDiagrams r = ReadNsd(QByteArray(kNsd));
    ASSERT_EQ(r.Diagrams.size(), 1u);
    EXPECT_EQ(r.Diagrams[0]->Title, "Ablauf(n: int)");
    EXPECT_EQ(r.Diagrams[0]->Comment, (QStringList{"Erste Zeile", "zweite Zeile"}));
    EXPECT_EQ(DiagramText(*r.Diagrams[0]->Struktogramm), kNsdExpected);
    EXPECT_EQ(r.Notes.size(), 2);
}

TEST(NsdImport, TextAttributeLines)
{
    EXPECT_EQ(NsdTextLines(R"("a","b ""c""", "")"), (QStringList{"a", "b \"c\"", ""}));
    EXPECT_EQ(NsdTextLines("frei\nText"), (QStringList{"frei", "Text"}));
    EXPECT_TRUE(NsdTextLines("").isEmpty());
}

TEST(NsdImport, RefusesDamageNamingTheLineOrElement)
{
    TestContext ctx;
    const QByteArray whole(kNsd);
    struct Case {
        QByteArray xml;
        const char* message;
    };
    const Case cases[] = {
        {whole.left(whole.indexOf("<repeat")), "Zeile 26: Das XML ist fehlerhaft"},
        {"<?xml version=\"1.0\"?>\n<diagram/>", "Zeile 2: Die Datei ist kein Structorizer-Diagramm"},
        {"", "Zeile 1: Die Datei ist kein Structorizer-Diagramm."},
        {"<root text=\"\" comment=\"\">\n<children>\n<loop text=\"x\"/>\n</children></root>",
         "Zeile 3: Das Element <loop> gehört hier nicht hin."},
        {"<root text=\"\" comment=\"\"></root>", "Zeile 1: Dem Diagramm fehlen seine Elemente"},
        {"<root text=\"\" comment=\"\"><children><case text=\"&#34;x&#34;\"></case></children></root>",
         "Zeile 1: Die Fallunterscheidung in Zeile 1 hat keinen Fall."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ReadNsd(c.xml);
            ADD_FAILURE() << "accepted";
        } catch (const DocumentError& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

TEST(NsdImport, NestingBeyondTheFileLimitIsRefused)
{
    TestContext ctx;
    QByteArray xml = "<root text=\"\" comment=\"\"><children>";
    for (int i = 0; i < 150; ++i)
        xml += "<forever text=\"\" comment=\"\"><qForever>";
    for (int i = 0; i < 150; ++i)
        xml += "</qForever></forever>";
    xml += "</children></root>";
    try {
        ReadNsd(xml);
        ADD_FAILURE() << "accepted";
    } catch (const DocumentError& e) {
        EXPECT_EQ(e.Why(), DocumentError::Reason::TooDeep);
    }
}

// Every node kind of the JSON format: insertion points between the nodes,
// placeholders in empty branches.
const char* kStruktog = R"json({"id":"r","type":"InsertNode","followElement":
 {"id":"1","type":"InputNode","text":"n","followElement":{"type":"InsertNode","followElement":
 {"id":"2","type":"TaskNode","text":"s = 0","followElement":{"type":"InsertNode","followElement":
 {"id":"3","type":"CountLoopNode","text":"i = 1 bis n","child":{"type":"InsertNode","followElement":
    {"id":"4","type":"TaskNode","text":"s = s + i","followElement":{"type":"InsertNode","followElement":null}}},
  "followElement":{"type":"InsertNode","followElement":
 {"id":"5","type":"BranchNode","text":"s > 10","trueChild":{"type":"InsertNode","followElement":
    {"id":"6","type":"OutputNode","text":"groß","followElement":{"type":"InsertNode","followElement":null}}},
  "falseChild":{"type":"InsertNode","followElement":{"type":"Placeholder"}},
  "followElement":{"type":"InsertNode","followElement":
 {"id":"7","type":"HeadLoopNode","text":"s > 0","child":{"type":"InsertNode","followElement":{"type":"Placeholder"}},
  "followElement":{"type":"InsertNode","followElement":
 {"id":"8","type":"FootLoopNode","text":"s < 5","child":{"type":"InsertNode","followElement":{"type":"Placeholder"}},
  "followElement":{"type":"InsertNode","followElement":
 {"id":"9","type":"CaseNode","text":"s","defaultOn":true,
  "defaultNode":{"type":"InsertCase","text":"Sonst","followElement":{"type":"InsertNode","followElement":{"type":"Placeholder"}}},
  "cases":[{"type":"InsertCase","text":"1","followElement":{"type":"InsertNode","followElement":
      {"id":"10","type":"TaskNode","text":"eins","followElement":{"type":"InsertNode","followElement":null}}}},
    {"type":"InsertCase","text":"2","followElement":{"type":"InsertNode","followElement":{"type":"Placeholder"}}}],
  "followElement":{"type":"InsertNode","followElement":
 {"id":"11","type":"TryCatchNode","tryChild":{"type":"InsertNode","followElement":
    {"id":"12","type":"TaskNode","text":"teile()","followElement":null}},
  "catches":[{"type":"InsertNode","specialType":"CatchNode","text":"e","followElement":{"type":"Placeholder"}}],
  "followElement":{"type":"InsertNode","followElement":
 {"id":"13","type":"FunctionNode","text":"f","parameters":[{"parName":"a"},{"parName":"b"}],
  "child":{"type":"InsertNode","followElement":{"id":"14","type":"TaskNode","text":"a = b","followElement":null}},
  "followElement":{"type":"InsertNode","followElement":null}}}}}}}}}}}}}}}}}}}
)json";

TEST(StruktogImport, EveryNodeKind)
{
    TestContext ctx;
    const ImportedDiagrams r = ReadStruktog(QByteArray(kStruktog), QStringLiteral("summe"));
    ASSERT_EQ(r.Diagrams.size(), 1u);
    EXPECT_EQ(r.Diagrams[0]->Title, "summe");
    EXPECT_EQ(DiagramText(*r.Diagrams[0]->Struktogramm),
              "S(E: n); S(s = 0); W(i = 1 bis n){S(s = s + i)}; If(s > 10){S(A: groß)}{-}; W(s > 0){-}; "
              "R(s < 5){-}; Case(s)[1:{S(eins)}|2:{-}|Sonst:{-}]*; Case(try)[try:{S(teile())}|catch e:{-}]; "
              "S(Funktion f(a, b)); S(a = b)");
    EXPECT_EQ(r.Notes.size(), 2);
}

TEST(StruktogImport, RefusesDamageNamingTheLineOrElement)
{
    TestContext ctx;
    const QByteArray whole(kStruktog);
    struct Case {
        QByteArray json;
        const char* message;
    };
    const Case cases[] = {
        {whole.left(whole.indexOf("\"id\":\"8\"")), "Zeile 13: Das JSON ist fehlerhaft"},
        {"[1, 2]", "Die Datei ist kein Struktog-Diagramm."},
        {"{\"type\":\"InsertNode\",\"followElement\":{\"type\":\"LoopNode\",\"text\":\"x\"}}",
         "Den Elementtyp „LoopNode“ gibt es nicht."},
        {"{\"type\":\"InsertNode\",\"followElement\":{\"type\":\"BranchNode\",\"text\":\"x\",\"trueChild\":7}}",
         "Element „BranchNode“: „trueChild“ ist kein Element."},
        {"{\"type\":\"InsertNode\",\"followElement\":{\"type\":\"CaseNode\",\"text\":\"x\",\"cases\":[]}}",
         "Element „CaseNode“: Die Fallunterscheidung hat keinen Fall."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ReadStruktog(c.json, QStringLiteral("x"));
            ADD_FAILURE() << "accepted";
        } catch (const DocumentError& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

TEST(ImportFile, NamesTheDiagramsAfterTheFileUnsaved)
{
    TestContext ctx;
    QTemporaryDir dir;
    const QString py = dir.filePath("prog.py");
    QFile f(py);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x = 1\n\ndef f():\n    pass\n\ndef g():\n    pass\n");
    f.close();
    const ImportedDiagrams r = ImportFile(py);
    ASSERT_EQ(r.Diagrams.size(), 3u);
    const QStringList names = {"prog.STR", "prog_2.STR", "prog_3.STR"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Diagrams[i]->FileName, names[static_cast<qsizetype>(i)]);
        EXPECT_EQ(r.Diagrams[i]->FileDir, dir.path() + "/");
        EXPECT_FALSE(r.Diagrams[i]->HasFileName);
        EXPECT_TRUE(r.Diagrams[i]->IsModified());
    }
    // Whatever the readers make, the document file holds.
    for (const auto& doc : r.Diagrams) {
        TDocument again;
        EXPECT_NO_THROW(ReadDocument(WriteDocument(*doc), again));
    }

    const QString bad = dir.filePath("latin1.py");
    QFile b(bad);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("a = 1\ns = '\xE4'\n");
    b.close();
    try {
        ImportFile(bad);
        ADD_FAILURE() << "accepted";
    } catch (const DocumentError& e) {
        EXPECT_TRUE(e.Message().contains("latin1.py kann nicht gelesen werden: Zeile 2: Der Text ist nicht in UTF-8"))
            << e.what();
    }
    EXPECT_THROW(ImportFile(dir.filePath("fehlt.nsd")), DocumentError);
    EXPECT_THROW(ImportFile(dir.path()), DocumentError);
}

} // namespace
