#include "model/Document.h"
#include "persist/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The example diagrams that ship with the program, read as the editor reads
// them, with the installed fonts.

namespace {

QStringList ExampleFiles()
{
    const QDir folder(QStringLiteral(QB_EXAMPLES_DIR));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.STR")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

TEST(Examples, EachOpensFitsItsSheetAndIsSavedAsTheEditorSavesIt)
{
    const QStringList paths = ExampleFiles();
    EXPECT_GE(paths.size(), 8);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        TDocument doc;
        ASSERT_NO_THROW(LoadDocumentFile(path, doc));
        EXPECT_FALSE(doc.Title.isEmpty());
        EXPECT_FALSE(doc.Comment.isEmpty());
        EXPECT_GT(doc.Struktogramm->Count(), 1);

        doc.LayoutPage();
        doc.LayoutPage();
        doc.CenterOnSheet();
        // The frame lies on the sheet and holds the whole diagram.
        const TStruktogramm& s = *doc.Struktogramm;
        EXPECT_GE(doc.DiagramLeft, 0);
        EXPECT_GE(doc.DiagramTop, 0);
        EXPECT_LE(doc.DiagramLeft + doc.DiagramWidth, doc.PageWidthMM * 10);
        EXPECT_LE(doc.DiagramTop + doc.DiagramHeight, doc.PageHeightMM * 10);
        EXPECT_GE(s.Left, doc.DiagramLeft);
        EXPECT_GE(s.Top, doc.DiagramTop);
        EXPECT_LE(s.Left + s.Width, doc.DiagramLeft + doc.DiagramWidth);
        EXPECT_LE(s.Top + s.Height, doc.DiagramTop + doc.DiagramHeight);

        // Laid out again and saved, it is the same file, byte for byte.
        EXPECT_EQ(WriteDocument(doc), ReadAll(path));
    }
}

} // namespace
