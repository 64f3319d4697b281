#include "Export.h"
#include "CodeWriter.h"
#include "LatexWriter.h"
#include "SvgXml.h"
#include "TypstWriter.h"

#include "model/Document.h"
#include "persist/DocumentFile.h"
#include "platform/QtSurface.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <optional>
#include <new>

namespace {

// One page unit is a tenth of a millimetre.
constexpr double kUnitsPerMM = 10.0;
constexpr double kMMPerInch = 25.4;
// An SVG at this resolution has one pixel per page unit, so its size in
// millimetres is exactly the picture box's.
constexpr int kSvgDpi = 254;
constexpr int kPdfDpi = 1200;
// Fast compression: a page of lines and text packs well at any level, and
// the encoder's time grows with the level.
constexpr int kPngQuality = 80;

// The page picture and the box it maps.
struct PagePicture {
    std::unique_ptr<pf::RecordingSurface> Recording;
    pf::Rect Box; // the picture box: the frame with its whole line

    int Width() const { return Box.right - Box.left; }
    int Height() const { return Box.bottom - Box.top; }
    double WidthMM() const { return Width() / kUnitsPerMM; }
    double HeightMM() const { return Height() / kUnitsPerMM; }
};

// Lays the page out as the diagram window's paint does (twice, then the
// centring) before anything is written.
void LayOutAsPainted(TDocument& doc)
{
    doc.LayoutPage();
    doc.LayoutPage();
    doc.CenterOnSheet();
}

PagePicture RecordPage(TDocument& doc)
{
    LayOutAsPainted(doc);
    PagePicture page;
    page.Recording = doc.RecordPicture(&page.Box);
    return page;
}

// Plays the picture onto a surface, its box mapped onto target
// (logical coordinates of the surface), as a picture's player does.
void Play(const PagePicture& page, pf::Surface& surface, const QRect& target)
{
    surface.setMapMode(pf::MapMode::Anisotropic);
    surface.setWindowOrg(page.Box.left, page.Box.top);
    surface.setWindowExt(page.Width(), page.Height());
    surface.setViewportOrg(target.x(), target.y());
    surface.setViewportExt(target.width(), target.height());
    page.Recording->replay(surface);
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

ExportResult CannotWrite(const QString& path, const QString& reason)
{
    return ExportResult::Failure(
        QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden (%2).").arg(Native(path), reason));
}

// Writes through a temporary file that replaces out only once complete.
template <typename WriteTo>
ExportResult WriteFile(const QString& out, WriteTo&& write)
{
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return CannotWrite(out, file.errorString());
    if (!write(file)) {
        file.cancelWriting();
        return CannotWrite(out, file.errorString());
    }
    if (!file.commit())
        return CannotWrite(out, file.errorString());
    return ExportResult::Success();
}

// Writes the file in one piece from bytes made and checked beforehand.
ExportResult WriteBytes(const QString& out, const QByteArray& bytes)
{
    return WriteFile(out, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

ExportResult CannotMake(const QString& path, const QString& what, const QString& reason)
{
    return ExportResult::Failure(QStringLiteral("%1 f\u00FCr \u201E%2\u201C kann nicht erzeugt werden (%3); "
                                                "die Datei wurde nicht geschrieben.")
                                     .arg(what, Native(path), reason));
}

// The generator escapes element texts but neither title, description nor
// font names, and keeps control characters; see SvgXml.h. What it makes is
// checked before anyone gets it. Returns the reason for a failure, or nothing.
std::optional<QString> MakeSvg(const TDocument& doc, const PagePicture& page, QByteArray& bytes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(kSvgDpi);
        svg.setSize(QSize(page.Width(), page.Height()));
        const QRect box(page.Box.left, page.Box.top, page.Width(), page.Height());
        svg.setViewBox(box);
        svg.setTitle(XmlEscaped(doc.Title));
        svg.setDescription(XmlEscaped(doc.Comment.join(QLatin1Char('\n'))));
        QPainter painter;
        if (!painter.begin(&svg))
            return QStringLiteral("Zeichnen nicht m\u00F6glich");
        pf::QtSurface qt(painter, pf::QtSurface::CapsOf(svg, pf::TechRasterPrinter));
        FaceNameEscapingSurface surface(qt);
        Play(page, surface, box);
        if (!painter.end())
            return QStringLiteral("Zeichnen nicht m\u00F6glich");
    }
    bytes = buffer.data();
    DropDisallowedControls(bytes);
    const QString error = XmlWellFormednessError(bytes);
    if (!error.isEmpty())
        return QStringLiteral("kein g\u00FCltiges XML, ") + error;
    return std::nullopt;
}

ExportResult WriteSvg(const TDocument& doc, const PagePicture& page, const QString& out)
{
    QByteArray bytes;
    if (const std::optional<QString> error = MakeSvg(doc, page, bytes))
        return CannotMake(out, QStringLiteral("Die SVG-Grafik"), *error);
    return WriteBytes(out, bytes);
}

// Qt (6.4) writes a PDF page's MediaBox in whole points, whatever size it is
// asked for. The page is therefore made the picture box's size rounded up to whole
// points, the picture drawn at its exact size into the page's lower left corner
// (PDF pages grow upwards from there), and the MediaBox's numbers rewritten in
// place with the exact size, in as many characters as Qt used, so that no
// offset in the file moves.

constexpr double kPointsPerInch = 72.0;

double Points(double mm) { return mm / kMMPerInch * kPointsPerInch; }

// The value in exactly width characters with at least two decimals; empty if
// it needs more.
QByteArray FixedWidthNumber(double value, int width)
{
    for (int decimals = width - 2; decimals >= 2; --decimals) {
        const QByteArray text = QByteArray::number(value, 'f', decimals);
        if (text.size() == width)
            return text;
    }
    return {};
}

// Rewrites the one MediaBox of the file, which must be [0 0 wrote], to exact.
bool SetMediaBox(QByteArray& pdf, const QSizeF& wrote, const QSizeF& exact)
{
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])"));
    const QString text = QString::fromLatin1(pdf); // one character for each byte
    QRegularExpressionMatchIterator it = box.globalMatch(text);
    if (!it.hasNext())
        return false;
    const QRegularExpressionMatch match = it.next();
    if (it.hasNext())
        return false;
    const auto same = [](const QString& number, double value) {
        bool ok = false;
        return std::fabs(number.toDouble(&ok) - value) < 1e-6 && ok;
    };
    if (!same(match.captured(1), wrote.width()) || !same(match.captured(2), wrote.height()))
        return false;
    const QByteArray width = FixedWidthNumber(exact.width(), match.capturedLength(1));
    const QByteArray height = FixedWidthNumber(exact.height(), match.capturedLength(2));
    if (width.isEmpty() || height.isEmpty())
        return false;
    pdf.replace(match.capturedStart(1), width.size(), width);
    pdf.replace(match.capturedStart(2), height.size(), height);
    return true;
}

ExportResult WritePdf(const TDocument& doc, const PagePicture& page, const QString& out)
{
    const QString what = QStringLiteral("Die PDF-Seite");
    const QSizeF exact(Points(page.WidthMM()), Points(page.HeightMM()));
    const QSizeF whole(std::ceil(exact.width()), std::ceil(exact.height()));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Quelbrix"));
        pdf.setTitle(doc.Title);
        pdf.setResolution(kPdfDpi);
        const QPageSize size(whole, QPageSize::Point, QString(), QPageSize::ExactMatch);
        if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF())))
            return CannotMake(out, what, QStringLiteral("Seitengr\u00F6\u00DFe nicht einstellbar"));
        QPainter painter;
        if (!painter.begin(&pdf))
            return CannotMake(out, what, QStringLiteral("Zeichnen nicht m\u00F6glich"));
        // From here on in page units, the picture's top at the height of the
        // exact page.
        const double pixelsPerPoint = kPdfDpi / kPointsPerInch;
        const double pixelsPerUnit = kPdfDpi / kMMPerInch / kUnitsPerMM;
        painter.translate(0.0, (whole.height() - exact.height()) * pixelsPerPoint);
        painter.scale(pixelsPerUnit, pixelsPerUnit);
        pf::QtSurface surface(painter, pf::QtSurface::CapsOf(pdf, pf::TechRasterPrinter));
        Play(page, surface, QRect(0, 0, page.Width(), page.Height()));
        if (!painter.end())
            return CannotMake(out, what, QStringLiteral("Zeichnen nicht m\u00F6glich"));
    }
    QByteArray bytes = buffer.data();
    if (!SetMediaBox(bytes, whole, exact))
        return CannotMake(out, what, QStringLiteral("Seitengr\u00F6\u00DFe nicht einstellbar"));
    return WriteBytes(out, bytes);
}

// Width and height in pixels of a picture of sizeMM as an image of dpi.
std::pair<long long, long long> ImagePixels(QSizeF sizeMM, int dpi)
{
    const auto pixels = [dpi](double mm) {
        return std::max<long long>(1, std::llround(mm / kMMPerInch * dpi));
    };
    return {pixels(sizeMM.width()), pixels(sizeMM.height())};
}

std::pair<long long, long long> ImagePixels(const PagePicture& page, int dpi)
{
    return ImagePixels(QSizeF(page.WidthMM(), page.HeightMM()), dpi);
}

bool FitsRasterBounds(QSizeF sizeMM, int dpi)
{
    const auto [width, height] = ImagePixels(sizeMM, dpi);
    return width <= MaxRasterSide && height <= MaxRasterSide && width * height <= MaxRasterPixels;
}

int FittingDpi(const PagePicture& page, int dpi)
{
    return FittingRasterDpi(QSizeF(page.WidthMM(), page.HeightMM()), dpi);
}

ExportResult OutOfMemory()
{
    return ExportResult::Failure(QStringLiteral("Nicht gen\u00FCgend Arbeitsspeicher f\u00FCr die Ausgabe."));
}

QString LoweredResolutionNote(int asked, int made)
{
    return QStringLiteral("Das Bild wurde mit %1 dpi statt %2 dpi erzeugt: mit %2 dpi w\u00E4re es gr\u00F6\u00DFer "
                          "als %3 Megapixel oder eine Seite l\u00E4nger als %4 Pixel.")
        .arg(made)
        .arg(asked)
        .arg(MaxRasterPixels / 1000000)
        .arg(QLocale(QLocale::German).toString(MaxRasterSide));
}

QString TooLargeMessage()
{
    return QStringLiteral("Das Bild w\u00E4re selbst bei %1 dpi zu gro\u00DF.").arg(MinExportDpi);
}

// The page as an image of dpi (which must fit the raster bounds).
QImage MakeImage(const PagePicture& page, int dpi)
{
    const auto [width, height] = ImagePixels(page, dpi);

    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    const int dotsPerMetre = pf::RoundHalfEven(dpi / (kMMPerInch / 1000.0));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        pf::QtSurface surface(painter, pf::QtSurface::CapsOf(image, pf::TechRasterDisplay));
        Play(page, surface, image.rect());
    }
    // A page without colour is stored as a grey image: a third of the data
    // to compress, and the same picture.
    if (image.allGray())
        image = image.convertToFormat(QImage::Format_Grayscale8);
    return image;
}

ExportResult WritePng(const PagePicture& page, const QString& out, int dpi)
{
    const int fit = FittingDpi(page, dpi);
    if (fit == 0)
        return ExportResult::Failure(TooLargeMessage());
    const QImage image = MakeImage(page, fit);
    if (image.isNull())
        return OutOfMemory();
    const ExportResult written =
        WriteFile(out, [&](QIODevice& file) { return image.save(&file, "PNG", kPngQuality); });
    if (written.Ok && fit != dpi)
        return ExportResult::Noting(LoweredResolutionNote(dpi, fit));
    return written;
}

ExportResult WriteStr(TDocument& doc, const QString& out)
{
    LayOutAsPainted(doc);
    SaveDocumentFile(out, doc);
    return ExportResult::Success();
}

CodeLanguage LanguageOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Java: return CodeLanguage::Java;
    case ExportFormat::C: return CodeLanguage::C;
    case ExportFormat::Pascal: return CodeLanguage::Pascal;
    default: return CodeLanguage::Python;
    }
}

// A text format, written as UTF-8 from the laid-out document.
template <typename MakeText>
ExportResult WriteText(TDocument& doc, const QString& out, MakeText&& make)
{
    LayOutAsPainted(doc);
    return WriteBytes(out, make(doc).toUtf8());
}

ExportResult UnknownFormat(const QString& out)
{
    const QString suffix = QFileInfo(out).suffix();
    const QString shown = suffix.isEmpty() ? QStringLiteral("(keine Endung)") : QLatin1Char('.') + suffix;
    return ExportResult::Failure(QStringLiteral("Unbekanntes Ausgabeformat %1 f\u00FCr \u201E%2\u201C; "
                                                "unterst\u00FCtzt werden %3.")
                                     .arg(shown, Native(out), SupportedExportExtensions()));
}

bool DpiInRange(int dpi) { return dpi >= MinExportDpi && dpi <= MaxExportDpi; }

ExportResult DpiOutOfRange(int dpi)
{
    return ExportResult::Failure(QStringLiteral("Die Aufl\u00F6sung %1 dpi liegt nicht zwischen %2 und %3.")
                                     .arg(dpi)
                                     .arg(MinExportDpi)
                                     .arg(MaxExportDpi));
}

// Runs an export step and turns the errors it may raise into a result.
template <typename Step>
ExportResult Guarded(Step&& step)
{
    try {
        return step();
    } catch (const DocumentError& e) {
        return ExportResult::Failure(e.Message());
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}

} // namespace

int FittingRasterDpi(QSizeF sizeMM, int dpi)
{
    if (FitsRasterBounds(sizeMM, dpi))
        return dpi;
    const auto [width, height] = ImagePixels(sizeMM, dpi);
    const double factor = std::min({std::sqrt(static_cast<double>(MaxRasterPixels) / (double(width) * double(height))),
                                    double(MaxRasterSide) / double(width), double(MaxRasterSide) / double(height)});
    int fit = std::clamp(static_cast<int>(std::floor(dpi * factor)), MinExportDpi - 1, dpi);
    while (fit >= MinExportDpi && !FitsRasterBounds(sizeMM, fit))
        --fit;
    return std::max(fit, 0);
}

const std::vector<ExportFormatInfo>& ExportFormats()
{
    static const std::vector<ExportFormatInfo> formats = {
        {ExportFormat::Svg, QStringLiteral("SVG-Grafik"), QStringLiteral("svg")},
        {ExportFormat::Pdf, QStringLiteral("PDF-Dokument"), QStringLiteral("pdf")},
        {ExportFormat::Png, QStringLiteral("PNG-Bild"), QStringLiteral("png")},
        {ExportFormat::Str, QStringLiteral("Struktogramm"), QStringLiteral("STR")},
        {ExportFormat::Tex, QStringLiteral("LaTeX (struktex)"), QStringLiteral("tex")},
        {ExportFormat::Typst, QStringLiteral("Typst (nassi)"), QStringLiteral("typ")},
        {ExportFormat::Python, QStringLiteral("Python-Programm"), QStringLiteral("py")},
        {ExportFormat::Java, QStringLiteral("Java-Programm"), QStringLiteral("java")},
        {ExportFormat::C, QStringLiteral("C-Programm"), QStringLiteral("c")},
        {ExportFormat::Pascal, QStringLiteral("Pascal-Programm"), QStringLiteral("pas")},
    };
    return formats;
}

const ExportFormatInfo& ExportFormatInfoOf(ExportFormat format)
{
    const auto& formats = ExportFormats();
    return *std::find_if(formats.begin(), formats.end(), [format](const ExportFormatInfo& f) { return f.Format == format; });
}

QString ExportFileFilter()
{
    QStringList filters;
    for (const ExportFormatInfo& f : ExportFormats())
        filters << QStringLiteral("%1 (*.%2)").arg(f.Name, f.Extension);
    return filters.join(QStringLiteral(";;"));
}

std::optional<ExportFormat> ExportFormatOfFilter(const QString& filter)
{
    for (const ExportFormatInfo& f : ExportFormats())
        if (filter == QStringLiteral("%1 (*.%2)").arg(f.Name, f.Extension))
            return f.Format;
    return std::nullopt;
}

QString ExportPathFor(const QString& path, const QString& filter)
{
    const std::optional<ExportFormat> format = ExportFormatOfFilter(filter);
    if (!format || ExportFormatOf(path))
        return path;
    return path + QLatin1Char('.') + ExportFormatInfoOf(*format).Extension;
}

std::optional<ExportFormat> ExportFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const ExportFormatInfo& f : ExportFormats())
        if (suffix.compare(f.Extension, Qt::CaseInsensitive) == 0)
            return f.Format;
    return std::nullopt;
}

QString SupportedExportExtensions()
{
    QStringList extensions;
    for (const ExportFormatInfo& f : ExportFormats())
        extensions << QLatin1Char('.') + f.Extension.toLower();
    return extensions.join(QStringLiteral(", "));
}

ExportResult CheckExportRequest(const QString& out, int dpi)
{
    if (!ExportFormatOf(out))
        return UnknownFormat(out);
    if (!DpiInRange(dpi))
        return DpiOutOfRange(dpi);
    return ExportResult::Success();
}

ExportResult ExportPage(TDocument& doc, const QString& out, int dpi)
{
    const ExportResult request = CheckExportRequest(out, dpi);
    if (!request.Ok)
        return request;
    const ExportFormat format = *ExportFormatOf(out);
    return Guarded([&]() {
        switch (format) {
        case ExportFormat::Svg: return WriteSvg(doc, RecordPage(doc), out);
        case ExportFormat::Pdf: return WritePdf(doc, RecordPage(doc), out);
        case ExportFormat::Png: return WritePng(RecordPage(doc), out, dpi);
        case ExportFormat::Str: return WriteStr(doc, out);
        case ExportFormat::Tex: return WriteText(doc, out, LatexText);
        case ExportFormat::Typst: return WriteText(doc, out, TypstText);
        case ExportFormat::Python:
        case ExportFormat::Java:
        case ExportFormat::C:
        case ExportFormat::Pascal:
            return WriteText(doc, out, [format](const TDocument& d) { return CodeText(d, LanguageOf(format)); });
        }
        return UnknownFormat(out);
    });
}

namespace {

ExportResult RenderImages(const TDocument& doc, const PagePicture& page, int dpi, PageImages& images)
{
    images.SizeMM = QSizeF(page.WidthMM(), page.HeightMM());
    if (const std::optional<QString> error = MakeSvg(doc, page, images.Svg))
        return ExportResult::Failure(
            QStringLiteral("Die SVG-Grafik kann nicht erzeugt werden (%1).").arg(*error));
    // Fewer dots for a page too large for the resolution asked for.
    const int fit = FittingDpi(page, dpi);
    if (fit == 0)
        return ExportResult::Failure(TooLargeMessage());
    images.Image = MakeImage(page, fit);
    if (images.Image.isNull())
        return OutOfMemory();
    return fit == dpi ? ExportResult::Success() : ExportResult::Noting(LoweredResolutionNote(dpi, fit));
}

} // namespace

ExportResult RenderPage(TDocument& doc, int dpi, PageImages& images)
{
    return Guarded([&]() { return RenderImages(doc, RecordPage(doc), dpi, images); });
}

ExportResult RenderSelection(TDocument& doc, TStruktogramm& sequence, int dpi, PageImages& images)
{
    return Guarded([&]() {
        LayOutAsPainted(doc);
        PagePicture picture;
        picture.Recording = doc.RecordSelectionPicture(sequence, &picture.Box);
        if (!picture.Recording)
            return ExportResult::Failure(QStringLiteral("Es ist nichts markiert."));
        return RenderImages(doc, picture, dpi, images);
    });
}

ExportResult ExportDocument(const QString& in, const QString& out, int dpi)
{
    // The cheap checks come before the file is read.
    const ExportResult request = CheckExportRequest(out, dpi);
    if (!request.Ok)
        return request;
    TDocument doc;
    const ExportResult loaded = LoadInput(in, doc);
    if (!loaded.Ok)
        return loaded;
    return ExportPage(doc, out, dpi);
}

ExportResult LoadInput(const QString& in, TDocument& doc)
{
    // Every other kind of input (another program's source, say) is told
    // apart here by its extension.
    return Guarded([&]() {
        LoadDocumentFile(in, doc);
        return ExportResult::Success();
    });
}
