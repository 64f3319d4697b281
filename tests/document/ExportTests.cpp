#include "model/Document.h"
#include "persist/DocumentFile.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"
#include "export/Export.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// Exports measure with the installed fonts, as the program does.

namespace {

struct Export : ::testing::Test {
    QTemporaryDir dir;
    TDocument doc;
    pf::Rect frame; // the picture's frame at nominal size

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        doc.Title = "Export-Test";
        doc.Comment = QStringList{"Zeile eins", "Zeile\tzwei"};
        for (const char* text : {"Anweisung eins", "Anweisung zwei"}) {
            auto e = CreateElement(ElementKind::Block);
            e->Lines = QStringList{text};
            doc.Struktogramm->InsertElement(std::move(e), {0, 100000}, 1);
        }
        doc.Scale = 0.5; // the exports are at nominal size all the same
        doc.LayoutPage();
        doc.RecordPicture(&frame);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    double WidthMM() const { return (frame.right - frame.left) / 10.0; }
    double HeightMM() const { return (frame.bottom - frame.top) / 10.0; }
    QByteArray Read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(ExportFormat, ChosenByExtensionIgnoringCase)
{
    const std::pair<const char*, std::optional<ExportFormat>> cases[] = {
        {"a.svg", ExportFormat::Svg}, {"B.PNG", ExportFormat::Png}, {"c.Pdf", ExportFormat::Pdf},
        {"d.STR", ExportFormat::Str}, {"e.gif", std::nullopt},      {"svg", std::nullopt},
        {"f.png/g", std::nullopt},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(ExportFormatOf(path), format) << path;
}

TEST_F(Export, SvgHasTheFrameAsViewBoxAndItsSizeInMillimetres)
{
    const QString out = Path("Seite.SVG");
    const ExportResult r = ExportPage(doc, out);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();

    QSvgRenderer renderer(out);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top));

    QXmlStreamReader xml(Read(out));
    ASSERT_TRUE(xml.readNextStartElement());
    ASSERT_EQ(xml.name(), QLatin1String("svg"));
    const QString width = xml.attributes().value("width").toString();
    const QString height = xml.attributes().value("height").toString();
    ASSERT_TRUE(width.endsWith("mm") && height.endsWith("mm")) << width.toStdString();
    EXPECT_DOUBLE_EQ(width.chopped(2).toDouble(), WidthMM());
    EXPECT_DOUBLE_EQ(height.chopped(2).toDouble(), HeightMM());
    QString title;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title")) {
            title = xml.readElementText();
            break;
        }
        xml.skipCurrentElement();
    }
    EXPECT_EQ(title, doc.Title);
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

TEST_F(Export, PdfIsOnePageOfTheFramesSize)
{
    const QString out = Path("seite.pdf");
    const ExportResult r = ExportPage(doc, out);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();

    const QString pdf = QString::fromLatin1(Read(out));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count(QRegularExpression(R"(/Type\s*/Page\b)")), 1);
    const QRegularExpressionMatch box =
        QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])").match(pdf);
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), WidthMM() / 25.4 * 72.0, 1.0);
    EXPECT_NEAR(box.captured(2).toDouble(), HeightMM() / 25.4 * 72.0, 1.0);
}

TEST_F(Export, PngHasThePixelsAndDensityOfItsResolution)
{
    const QString out = Path("seite.png");
    const ExportResult r = ExportPage(doc, out, 50);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();

    EXPECT_EQ(QImageReader(out).format(), "png");
    const QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(pf::RoundHalfEven(WidthMM() / 25.4 * 50), pf::RoundHalfEven(HeightMM() / 25.4 * 50)));
    EXPECT_EQ(image.dotsPerMeterX(), 1969); // 50 dpi
    EXPECT_EQ(image.dotsPerMeterY(), 1969);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 0); // frame, text and blocks were drawn
}

TEST_F(Export, OversizedPngIsRefusedWithAdviceBeforeAllocating)
{
    doc.Struktogramm->SetCoord(CoordWidth, 30000); // 3 m wide: far beyond 400 megapixels at 2400 dpi
    const QString out = Path("riesig.png");
    const ExportResult r = ExportPage(doc, out, 2400);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Message.contains("--dpi")) << r.Message.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(Export, UnservableRequestsAreRefused)
{
    struct Case {
        const char* name;
        int dpi;
        const char* says;
    };
    const Case cases[] = {
        {"seite.gif", 300, ".svg, .pdf, .png, .str"},
        {"seite", 300, ".svg, .pdf, .png, .str"},
        {"seite.png", 0, "2400"},
        {"seite.png", 2401, "2400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportResult r = ExportPage(doc, Path(c.name), c.dpi);
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Message.contains(c.says)) << r.Message.toStdString();
        EXPECT_FALSE(QFile::exists(Path(c.name)));
    }
}

// As the editor saves it after opening: with the page laid out anew.
TEST_F(Export, StrIsTheOpenedDocumentSavedAgain)
{
    const Coord laidOutWidth = doc.DiagramWidth;
    doc.DiagramWidth = 0;
    doc.TitleLeft = 0;
    const QString in = Path("ein.STR");
    SaveDocumentFile(in, doc);
    const QString out = Path("aus.str");
    const ExportResult r = ExportDocument(in, out);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();

    TDocument back;
    LoadDocumentFile(out, back);
    EXPECT_EQ(back.Title, doc.Title);
    EXPECT_EQ(back.Comment, doc.Comment);
    EXPECT_EQ(back.Scale, 0.5);
    EXPECT_EQ(back.DiagramWidth, laidOutWidth);
    EXPECT_EQ(back.TitleLeft, back.DiagramLeft + 25);
    ASSERT_EQ(back.Struktogramm->Count(), 2);
    EXPECT_EQ(back.Struktogramm->At(1).Lines, QStringList{"Anweisung zwei"});
}

TEST_F(Export, DamagedInputFailsWithTheReadersReason)
{
    const QString in = Path("kaputt.STR");
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(40, '\xFF'));
    }
    QString reason;
    try {
        TDocument probe;
        LoadDocumentFile(in, probe);
    } catch (const DocumentError& e) {
        reason = e.Message();
    }
    ASSERT_FALSE(reason.isEmpty());

    const QString out = Path("aus.png");
    const ExportResult r = ExportDocument(in, out);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, reason);
    EXPECT_FALSE(QFile::exists(out));

    const ExportResult missing = ExportDocument(Path("fehlt.STR"), out);
    EXPECT_FALSE(missing.Ok);
    EXPECT_FALSE(missing.Message.isEmpty());
}

} // namespace
