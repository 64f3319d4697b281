#include "model/Cp1252.h"
#include "model/Document.h"
#include "persist/DocumentFile.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"
#include "export/Export.h"
#include "export/SvgXml.h"
#include "support/PdfRender.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        {"f.png/g", std::nullopt},     {"g.TEX", ExportFormat::Tex},   {"h.typ", ExportFormat::Typst},
        {"i.py", ExportFormat::Python}, {"j.java", ExportFormat::Java}, {"k.c", ExportFormat::C},
        {"l.pas", ExportFormat::Pascal}, {"m.cpp", std::nullopt},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(ExportFormatOf(path), format) << path;
}

// The file dialog's filter offers every format by name and extension, and
// each extension leads back to its format.
TEST(ExportFormat, FilterOffersEveryFormat)
{
    const QStringList filters = ExportFileFilter().split(";;");
    ASSERT_EQ(filters.size(), static_cast<qsizetype>(ExportFormats().size()));
    for (std::size_t i = 0; i < ExportFormats().size(); ++i) {
        const ExportFormatInfo& f = ExportFormats()[i];
        EXPECT_EQ(filters[static_cast<qsizetype>(i)], QStringLiteral("%1 (*.%2)").arg(f.Name, f.Extension));
        EXPECT_EQ(ExportFormatOf("x." + f.Extension), f.Format) << f.Extension.toStdString();
        EXPECT_EQ(&ExportFormatInfoOf(f.Format), &f);
    }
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

// The page size in points a PDF file gives its one page, if it has one.
std::optional<QSizeF> MediaBox(const QString& pdf)
{
    static const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
    const QRegularExpressionMatch match = box.match(pdf);
    if (!match.hasMatch())
        return std::nullopt;
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

TEST_F(Export, PdfIsOnePageOfTheFramesSize)
{
    const QString out = Path("seite.pdf");
    const ExportResult r = ExportPage(doc, out);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();

    const QString pdf = QString::fromLatin1(Read(out));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count(QRegularExpression(R"(/Type\s*/Page\b)")), 1);
    const std::optional<QSizeF> box = MediaBox(pdf);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->width(), WidthMM() / 25.4 * 72.0, 0.01);
    EXPECT_NEAR(box->height(), HeightMM() / 25.4 * 72.0, 0.01);
}

// Frames that are not a whole number of points wide: a page rounded to
// points would show.
TEST_F(Export, PdfPageIsNotRoundedToWholePoints)
{
    for (const Coord diagramWidth : {1134, 2001, 3333}) {
        SCOPED_TRACE(diagramWidth);
        doc.Struktogramm->SetCoord(CoordWidth, diagramWidth);
        doc.RecordPicture(&frame);
        const double widthPt = WidthMM() / 25.4 * 72.0;
        ASSERT_GT(std::fabs(widthPt - std::round(widthPt)), 0.01);

        const QString out = Path("seite.pdf");
        const ExportResult r = ExportPage(doc, out);
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        const QString pdf = QString::fromLatin1(Read(out));
        const std::optional<QSizeF> box = MediaBox(pdf);
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->width(), widthPt, 0.01);
        EXPECT_NEAR(box->height(), HeightMM() / 25.4 * 72.0, 0.01);
        // The cross-reference table still finds the objects.
        const QRegularExpressionMatch start = QRegularExpression(R"(startxref\s+(\d+))").match(pdf);
        ASSERT_TRUE(start.hasMatch());
        EXPECT_TRUE(pdf.mid(start.captured(1).toInt()).startsWith("xref"));
    }
}

// What a reader of the SVG file finds: the title, the description, every
// font family and the texts.
struct SvgContent {
    QString error; // empty when well-formed
    QString title;
    QString description;
    QSet<QString> families;
    QStringList texts;
};

SvgContent ReadSvg(const QByteArray& bytes)
{
    SvgContent svg;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString family = xml.attributes().value("font-family").toString();
        if (!family.isEmpty())
            svg.families.insert(family);
        if (xml.name() == QLatin1String("title"))
            svg.title = xml.readElementText();
        else if (xml.name() == QLatin1String("desc"))
            svg.description = xml.readElementText();
        else if (xml.name() == QLatin1String("text"))
            svg.texts << xml.readElementText();
    }
    if (xml.hasError())
        svg.error = xml.errorString();
    return svg;
}

// XML has no place for these control characters; the SVG leaves them out.
QString WithoutControls(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F]")));
    return text;
}

// Each font name as the page asks for it.
QString FaceName(const QString& name) { return name.left(pf::MaxFaceNameLength); }

// Texts and names with the characters XML reserves or forbids.
struct NastyDocument {
    const char* name;
    QString title;
    QStringList comment;
    QString text;     // of an added element
    QString fontName; // of the title, the comment and the added element
};

TEST_F(Export, SvgIsWellFormedWhateverTheDocumentHolds)
{
    const NastyDocument cases[] = {
        {"Titel", "i <- 0", {}, "x", "Arial"},
        {"Kommentar", "T", {"a & b", "\"doppelt\" und 'einfach' > c"}, "x", "Arial"},
        {"Elementtext", "T", {}, QStringLiteral("<b>fett</b>\x01x &amp; ]]>"), "Arial"},
        {"Schriftname", "T", {}, "x", "A&B \"C\" <D>"},
        {"Steuerzeichen", QStringLiteral("a\x02" "b\tc\x1F"), {QStringLiteral("\x0B\x0C"), QStringLiteral("d\re")},
         QStringLiteral("\x7F\x1B\0z"), QStringLiteral("F\x03\nG")},
    };
    for (const NastyDocument& c : cases) {
        SCOPED_TRACE(c.name);
        TDocument nasty;
        nasty.Title = c.title;
        nasty.Comment = c.comment;
        nasty.TitleFont.Name = c.fontName;
        nasty.CommentFont.Name = c.fontName;
        auto e = CreateElement(ElementKind::Block);
        e->Lines = QStringList{c.text};
        FontRec font = e->Font;
        font.Name = c.fontName;
        e->SetFont(font);
        nasty.Struktogramm->InsertElement(std::move(e), {0, 0}, 1);

        const QString out = Path("boese.svg");
        const ExportResult r = ExportPage(nasty, out);
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        const SvgContent svg = ReadSvg(Read(out));
        EXPECT_EQ(svg.error, QString());
        EXPECT_TRUE(QSvgRenderer(out).isValid());
        EXPECT_EQ(svg.title, WithoutControls(c.title));
        EXPECT_EQ(svg.description, WithoutControls(c.comment.join('\n')));
        EXPECT_TRUE(svg.families.contains(WithoutControls(FaceName(c.fontName))))
            << QStringList(svg.families.values()).join(" | ").toStdString();
        EXPECT_TRUE(svg.texts.contains(WithoutControls(c.text))) << svg.texts.join(" | ").toStdString();
    }
}

// Every character of the code page, in every place a document has for text,
// through a document file as the command line exports it.
TEST_F(Export, SvgTakesEveryCodePageCharacter)
{
    QByteArray bytes;
    for (int c = 1; c < 256; ++c)
        bytes += static_cast<char>(c);
    const QString all = FromCp1252(bytes);
    doc.Title = all;
    doc.Comment = QStringList{all, all.mid(128)};
    QStringList names;
    for (int from = 0; from < all.size(); from += pf::MaxFaceNameLength)
        names << all.mid(from, pf::MaxFaceNameLength);
    doc.TitleFont.Name = names.front();
    for (const QString& name : names) {
        auto e = CreateElement(ElementKind::Block);
        e->Lines = QStringList{all, name};
        FontRec font = e->Font;
        font.Name = name;
        e->SetFont(font);
        doc.Struktogramm->InsertElement(std::move(e), {0, 100000}, 1);
    }
    const QString in = Path("alles.STR");
    SaveDocumentFile(in, doc);
    TDocument saved;
    LoadDocumentFile(in, saved);
    ASSERT_EQ(saved.Title, all);

    const QString out = Path("alles.svg");
    const ExportResult r = ExportDocument(in, out);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    const SvgContent svg = ReadSvg(Read(out));
    EXPECT_EQ(svg.error, QString());
    EXPECT_TRUE(QSvgRenderer(out).isValid());
    EXPECT_EQ(svg.title, WithoutControls(all));
    EXPECT_EQ(svg.description, WithoutControls(doc.Comment.join('\n')));
    for (const QString& name : names)
        EXPECT_TRUE(svg.families.contains(WithoutControls(name))) << name.toStdString();
}

// The last guard before a file is written.
TEST(SvgXml, WellFormednessIsCheckedToTheEnd)
{
    const std::pair<const char*, bool> cases[] = {
        {"<svg><title>i &lt;- 0</title></svg>", true},
        {"<svg><title>i <- 0</title></svg>", false},
        {"<svg font-family=\"A\"B\"/>", false},
        {"<svg>\x01</svg>", false},
        {"<svg><g></svg>", false},
        {"<svg/><svg/>", false},
        {"", false},
    };
    for (const auto& [xml, wellFormed] : cases)
        EXPECT_EQ(XmlWellFormednessError(xml).isEmpty(), wellFormed) << xml;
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

TEST(RasterBounds, TheResolutionIsLoweredJustEnoughToFit)
{
    struct Case {
        const char* name;
        QSizeF sizeMM;
        int dpi;
        int fit;
    };
    const Case cases[] = {
        {"small", {200, 100}, 300, 300},
        {"too many pixels", {300, 300}, 2400, 846}, // 846 dpi: 9,992 pixels a side
        {"too wide", {3000, 50}, 300, 277},          // 277 dpi: 32,717 pixels wide
        {"too high", {50, 3000}, 300, 277},
        {"too large at any resolution", {1e6, 1e6}, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fit = FittingRasterDpi(c.sizeMM, c.dpi);
        EXPECT_EQ(fit, c.fit);
        if (fit > 0 && fit < c.dpi) {
            // One more dot per inch would break a bound.
            const auto pixels = [](double mm, int dpi) { return std::llround(mm / 25.4 * dpi); };
            const long long w = pixels(c.sizeMM.width(), fit + 1);
            const long long h = pixels(c.sizeMM.height(), fit + 1);
            EXPECT_TRUE(w > MaxRasterSide || h > MaxRasterSide || w * h > MaxRasterPixels);
        }
    }
}

TEST_F(Export, OversizedPngIsMadeAtALowerResolutionAndSaysSo)
{
    doc.Struktogramm->SetCoord(CoordWidth, 30000); // 3 m wide: 35,000 pixels at 300 dpi
    const QString out = Path("riesig.png");
    const ExportResult r = ExportPage(doc, out, 300);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_TRUE(r.Message.contains(QStringLiteral("dpi statt 300 dpi"))) << r.Message.toStdString();
    const QSize size = QImageReader(out).size();
    EXPECT_LE(size.width(), MaxRasterSide);
    EXPECT_GT(size.width(), MaxRasterSide - 200);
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

// The width of the dark run that starts at the image's left edge in row y.
int DarkRunFromLeft(const QImage& image, int y)
{
    int x = 0;
    while (x < image.width() && qGray(image.pixel(x, y)) < 128)
        ++x;
    return x;
}

// Every exported picture at one pixel per page unit, as a viewer shows it.
QImage ExportedAtOnePixelPerUnit(TDocument& doc, const QString& out)
{
    constexpr int dpi = 254;
    const ExportResult r = ExportPage(doc, out, dpi);
    if (!r.Ok) {
        ADD_FAILURE() << r.Message.toStdString();
        return {};
    }
    switch (*ExportFormatOf(out)) {
    case ExportFormat::Png: return QImage(out);
    case ExportFormat::Pdf: return RenderPdfPage(out, dpi);
    case ExportFormat::Svg: {
        QSvgRenderer svg(out);
        QImage image(svg.viewBox().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        svg.render(&painter);
        return image;
    }
    case ExportFormat::Str: break;
    }
    return {};
}

// The frame's line lies half outside the frame rectangle; with the frame
// off, an element's wide outline may reach beyond the rectangle. Either is
// whole in every picture.
TEST(ExportedPicture, HoldsTheWholeFrameLineOrTheWholeOutline)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        bool frameVisible;
        Coord frameWidth;
        Coord borderWidth; // of the one block
        int darkRun;       // at the left edge, in page units
    };
    const Case cases[] = {
        {"frame", true, 20, 4, 20},
        {"frame off, wide outline", false, 20, 140, 140},
    };
    for (const char* name : {"bild.png", "bild.svg", "bild.pdf"}) {
        if (QString(name).endsWith(".pdf") && !CanRenderPdf()) {
            ADD_FAILURE() << "pdftoppm (poppler-utils, scripts/install-deps.sh) is needed to measure the PDF";
            continue;
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << name << ", " << c.name);
            TDocument doc;
            auto e = CreateElement(ElementKind::Block);
            e->Lines = QStringList(6, QString()); // tall, with nothing drawn inside
            e->BorderLineWidth = c.borderWidth;
            doc.Struktogramm->InsertElement(std::move(e), {0, 0}, 1);
            doc.Struktogramm->SetCoord(CoordWidth, 1000);
            doc.FrameVisible = c.frameVisible;
            doc.FrameWidth = c.frameWidth;
            const QImage image = ExportedAtOnePixelPerUnit(doc, dir.filePath(name));
            ASSERT_FALSE(image.isNull());
            const TElement& block = doc.Struktogramm->At(0);
            const int row = c.frameVisible ? image.height() / 2 : block.Top + block.Height / 2 - doc.PictureBox().top;
            EXPECT_NEAR(DarkRunFromLeft(image, row), c.darkRun, 2);
        }
    }
}
