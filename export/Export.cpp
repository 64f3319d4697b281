#include "Export.h"

#include "model/Document.h"
#include "persist/DocumentFile.h"
#include "platform/QtSurface.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>
#include <new>

namespace {

// One page unit is a tenth of a millimetre.
constexpr double kUnitsPerMM = 10.0;
constexpr double kMMPerInch = 25.4;
// An SVG at this resolution has one pixel per page unit, so its size in
// millimetres is exactly the frame's.
constexpr int kSvgDpi = 254;
constexpr int kPdfDpi = 1200;
// Fast compression: a page of lines and text packs well at any level, and
// the encoder's time grows with the level.
constexpr int kPngQuality = 80;

// The page picture and the outer frame rectangle it maps.
struct PagePicture {
    std::unique_ptr<pf::RecordingSurface> Recording;
    pf::Rect Frame;

    int Width() const { return Frame.right - Frame.left; }
    int Height() const { return Frame.bottom - Frame.top; }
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
    page.Recording = doc.RecordPicture(&page.Frame);
    return page;
}

// Plays the picture onto a painter, its frame rectangle mapped onto target
// (painter coordinates), as a picture's player does.
void Play(const PagePicture& page, QPainter& painter, const pf::DeviceCaps& caps, const QRect& target)
{
    pf::QtSurface surface(painter, caps);
    surface.setMapMode(pf::MapMode::Anisotropic);
    surface.setWindowOrg(page.Frame.left, page.Frame.top);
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

ExportResult WriteSvg(const TDocument& doc, const PagePicture& page, const QString& out)
{
    return WriteFile(out, [&](QIODevice& file) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setResolution(kSvgDpi);
        svg.setSize(QSize(page.Width(), page.Height()));
        const QRect frame(page.Frame.left, page.Frame.top, page.Width(), page.Height());
        svg.setViewBox(frame);
        svg.setTitle(doc.Title);
        svg.setDescription(doc.Comment.join(QLatin1Char('\n')));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        Play(page, painter, pf::QtSurface::CapsOf(svg, pf::TechRasterPrinter), frame);
        return painter.end();
    });
}

ExportResult WritePdf(const TDocument& doc, const PagePicture& page, const QString& out)
{
    return WriteFile(out, [&](QIODevice& file) {
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("Quelbrix"));
        pdf.setTitle(doc.Title);
        pdf.setResolution(kPdfDpi);
        const QPageSize size(QSizeF(page.WidthMM(), page.HeightMM()), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF())))
            return false;
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        Play(page, painter, pf::QtSurface::CapsOf(pdf, pf::TechRasterPrinter),
             QRect(0, 0, pdf.width(), pdf.height()));
        return painter.end();
    });
}

QString TooLargeMessage(int dpi, long long width, long long height)
{
    // The highest resolution whose image stays within the limit.
    const double fit = dpi * std::sqrt(static_cast<double>(MaxExportPixels) / (static_cast<double>(width) * height));
    const int suggestion = std::max(MinExportDpi, static_cast<int>(std::floor(fit)));
    return QStringLiteral("Das Bild w\u00E4re bei %1 dpi %2 \u00D7 %3 Pixel gro\u00DF und passt nicht in den "
                          "Speicher. Bitte eine kleinere Aufl\u00F6sung w\u00E4hlen, z. B. --dpi %4.")
        .arg(dpi)
        .arg(width)
        .arg(height)
        .arg(suggestion);
}

ExportResult WritePng(const PagePicture& page, const QString& out, int dpi)
{
    const auto pixels = [dpi](double mm) {
        return std::max<long long>(1, pf::RoundHalfEven(mm / kMMPerInch * dpi));
    };
    const long long width = pixels(page.WidthMM());
    const long long height = pixels(page.HeightMM());
    if (width * height > MaxExportPixels)
        return ExportResult::Failure(TooLargeMessage(dpi, width, height));

    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return ExportResult::Failure(TooLargeMessage(dpi, width, height));
    image.fill(Qt::white);
    const int dotsPerMetre = pf::RoundHalfEven(dpi / (kMMPerInch / 1000.0));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        Play(page, painter, pf::QtSurface::CapsOf(image, pf::TechRasterDisplay), image.rect());
    }
    // A page without colour is stored as a grey image: a third of the data
    // to compress, and the same picture.
    if (image.allGray())
        image = image.convertToFormat(QImage::Format_Grayscale8);
    return WriteFile(out, [&](QIODevice& file) { return image.save(&file, "PNG", kPngQuality); });
}

ExportResult WriteStr(TDocument& doc, const QString& out)
{
    LayOutAsPainted(doc);
    SaveDocumentFile(out, doc);
    return ExportResult::Success();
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

ExportResult OutOfMemory()
{
    return ExportResult::Failure(QStringLiteral("Nicht gen\u00FCgend Arbeitsspeicher f\u00FCr die Ausgabe."));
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

std::optional<ExportFormat> ExportFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return ExportFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    if (suffix == QLatin1String("str"))
        return ExportFormat::Str;
    return std::nullopt;
}

QString SupportedExportExtensions() { return QStringLiteral(".svg, .pdf, .png, .str"); }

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
        }
        return UnknownFormat(out);
    });
}

ExportResult ExportDocument(const QString& in, const QString& out, int dpi)
{
    // The cheap checks come before the file is read.
    const ExportResult request = CheckExportRequest(out, dpi);
    if (!request.Ok)
        return request;
    TDocument doc;
    const ExportResult loaded = Guarded([&]() {
        LoadDocumentFile(in, doc);
        return ExportResult::Success();
    });
    if (!loaded.Ok)
        return loaded;
    return ExportPage(doc, out, dpi);
}
