#include "FilesSupport.h"

namespace {

struct Import : ::testing::Test, FilesScene {};

TEST_F(Import, EachDiagramOfAProgramOpensInANewUnsavedWindow)
{
    const QString py = Path(QStringLiteral("tiere.py"));
    WriteAll(py, "class Tier:\n    def laut(self):\n        print('wuff')\n\n"
                 "def main():\n    t = Tier()\n    t.laut()\n\nmain()\n");
    questions.ImportNames = {{py}};

    form.FileImport();

    EXPECT_TRUE(questions.Errors.empty());
    const auto windows = form.DiagramWindows();
    ASSERT_EQ(windows.size(), 3U);
    const struct {
        const char* name;
        const char* title;
    } expected[] = {{"tiere.STR", "tiere"}, {"tiere_2.STR", "Tier.laut(self)"}, {"tiere_3.STR", "main()"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TDocument& doc = windows[i]->Document();
        EXPECT_EQ(doc.FileName, expected[i].name);
        EXPECT_EQ(doc.Title, expected[i].title);
        EXPECT_EQ(Caption(*windows[i]), Path(QString::fromUtf8(expected[i].name)) + QStringLiteral(" *"));
        EXPECT_FALSE(doc.HasFileName);
        EXPECT_TRUE(doc.IsModified()) << "closing asks to save it";
        EXPECT_GT(windows[i]->Struktogramm().Height, 0) << "laid out";
    }
    EXPECT_EQ(Texts(windows[2]->Struktogramm()), (QStringList{"t = Tier()", "t.laut()"}));
    // The class could only be approximated, and the user is told so.
    ASSERT_EQ(questions.Notes.size(), 1U);
    EXPECT_TRUE(questions.Notes[0].contains("Zeile 1: Klasse „Tier“")) << questions.Notes[0].toStdString();

    // Saving asks for a name, proposing the one made from the program's.
    questions.SaveNames = {Path(QStringLiteral("main.STR"))};
    form.FileSave();
    ASSERT_EQ(questions.Suggested.size(), 1U);
    EXPECT_EQ(questions.Suggested[0], Path(QStringLiteral("tiere_3.STR")));
    EXPECT_FALSE(windows[2]->Document().IsModified());
}

TEST_F(Import, OpenReadsTheOtherEditorsDiagramsAndRefusesDamagedOnes)
{
    const QString nsd = Path(QStringLiteral("ablauf.nsd"));
    WriteAll(nsd, "<root text=\"&#34;Ablauf&#34;\" comment=\"\"><children>"
                  "<instruction text=\"&#34;a &lt;- 1&#34;\" comment=\"\"/></children></root>");
    const QString json = Path(QStringLiteral("kaputt.json"));
    WriteAll(json, "{\"type\":\"InsertNode\",\"followElement\":");
    questions.OpenNames = {{nsd, json}};

    form.FileOpen();

    const auto windows = form.DiagramWindows();
    ASSERT_EQ(windows.size(), 1U);
    EXPECT_EQ(windows[0]->Document().FileName, "ablauf.STR");
    EXPECT_EQ(windows[0]->Document().Title, "Ablauf");
    EXPECT_EQ(Texts(windows[0]->Struktogramm()), QStringList{"a <- 1"});
    ASSERT_EQ(questions.Errors.size(), 1U);
    EXPECT_TRUE(questions.Errors[0].contains("kaputt.json kann nicht gelesen werden: Zeile 1: Das JSON ist fehlerhaft"))
        << questions.Errors[0].toStdString();
}

} // namespace
