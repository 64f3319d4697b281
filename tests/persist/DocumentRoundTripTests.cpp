#include "PersistSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct RoundTrip : ::testing::Test {
    TestContext t;
    TDocument doc;
    void SetUp() override { BuildFixture(doc); }
};

TEST_F(RoundTrip, ReadingGivesBackWhatWasWritten)
{
    const QByteArray written = WriteDocument(doc);
    TDocument back;
    back.FrameWidth = 9; // not in the file: reading leaves it
    ReadDocument(written, back);

    EXPECT_EQ(WriteDocument(back), written) << "every stored field survives";
    EXPECT_EQ(back.FrameWidth, 9);

    EXPECT_EQ(back.DiagramLeft, 250);
    EXPECT_EQ(back.DiagramHeight, 2400);
    EXPECT_TRUE(back.CenterHorz);
    EXPECT_FALSE(back.CenterVert);
    EXPECT_EQ(back.Scale, 0.75);
    EXPECT_EQ(back.Title, "Übersicht: Maße in €");
    EXPECT_EQ(back.Comment, (QStringList{"Erste Zeile", "", "dritte ½ Zeile"}));
    EXPECT_EQ(back.TitleFont, Font("Courier New", 16, FontRec::Underline));
    EXPECT_EQ(back.CommentFont, Font("Arial", 9, FontRec::StrikeOut));
    EXPECT_FALSE(back.IsModified());

    const TStruktogramm& s = *back.Struktogramm;
    ASSERT_EQ(s.Count(), 8);
    const ElementKind kinds[] = {ElementKind::Block, ElementKind::If,     ElementKind::While,
                                 ElementKind::Repeat, ElementKind::Endlos, ElementKind::Case,
                                 ElementKind::Call,  ElementKind::Exit};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.At(i).Kind(), kinds[i]) << i;

    const TElement& block = s.At(0);
    EXPECT_EQ(block.Lines, (QStringList{"Größe := Maß · 2", "Preis\t€ 5", "äöüß ÄÖÜ"}));
    EXPECT_EQ(block.Font, Font("Times New Roman", 14, FontRec::Bold | FontRec::Italic));
    EXPECT_EQ(block.LineHeight, 54) << "measured for the 14-point font read";
    EXPECT_EQ(block.ContentLineWidth, 3);
    EXPECT_EQ(block.BorderLineWidth, 6);
    EXPECT_EQ(block.HAlign, 2);
    EXPECT_EQ(block.VAlign, 3);
    EXPECT_FALSE(block.Selected);

    EXPECT_EQ(s.At(1).Reserved, 6);
    EXPECT_EQ(static_cast<const TIf&>(s.At(1)).YesBranch->At(0).Lines, QStringList{"ja-Zweig"});
    const auto& loop = static_cast<const TLoop&>(s.At(2));
    EXPECT_TRUE(loop.Selected);
    ASSERT_EQ(loop.Body->Count(), 2);
    EXPECT_TRUE(loop.Body->At(1).Selected);
    EXPECT_EQ(loop.Body->At(1).Lines, QStringList{"Ausgabe(i)"});
    const auto& repeat = static_cast<const TLoop&>(s.At(3));
    ASSERT_EQ(repeat.Body->Count(), 2);
    EXPECT_EQ(repeat.Body->At(0).Lines, QStringList{"weiter"});
    EXPECT_EQ(repeat.Body->At(1).Kind(), ElementKind::Exit);

    const auto& kase = static_cast<const TCase&>(s.At(5));
    EXPECT_EQ(kase.CaseCount, 4);
    EXPECT_FALSE(kase.HasOtherwise);
    EXPECT_EQ(kase.Labels, (QStringList{"Fall 1", "Fall 2", "Wert € 3", "Fall 4"}));
    ASSERT_EQ(kase.Branches.size(), 4u);
    EXPECT_EQ(kase.Branches[1]->At(0).Lines, QStringList{"zweiter Fall"});
    EXPECT_TRUE(s.At(6).Selected);
    EXPECT_EQ(s.At(6).HAlign, 3);
}

TEST_F(RoundTrip, ReadScaleIsKeptInTheDialogRange)
{
    struct Case {
        double stored;
        double read;
    };
    const Case cases[] = {{0.05, 0.05}, {4.0, 4.0}, {0.01, 0.05}, {4.5, 4.0}, {100.0, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        doc.Scale = c.stored;
        TDocument back;
        ReadDocument(WriteDocument(doc), back);
        EXPECT_EQ(back.Scale, c.read);
    }
}

TEST_F(RoundTrip, SaveAndLoadThroughAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("STRUKT1.STR");
    doc.Struktogramm->Modified = true;
    SaveDocumentFile(path, doc);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.FileName, "STRUKT1.STR");
    EXPECT_TRUE(doc.HasFileName);

    TDocument opened;
    LoadDocumentFile(path, opened);
    EXPECT_EQ(opened.FileDir, QDir(dir.path()).absolutePath() + '/');
    EXPECT_EQ(opened.FileName, "STRUKT1.STR");
    EXPECT_TRUE(opened.HasFileName);
    EXPECT_FALSE(opened.IsModified()) << "laid out, then cleared";
    EXPECT_GT(opened.Struktogramm->Height, 0);
    EXPECT_EQ(opened.Struktogramm->Width, doc.Struktogramm->Width);
}

} // namespace
