#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

class TDocument;

// Writing a diagram's page into a file of another format, without a window:
// the page content (frame, title, comment and diagram) at its nominal size,
// as the picture copy holds it. Needs a QGuiApplication (fonts).

enum class ExportFormat { Svg, Pdf, Png, Str, Tex, Typst, Python, Java, C, Pascal };

// One format the export writes: its German name for the file dialog and its
// extension (without the dot, as the program writes it).
struct ExportFormatInfo {
    ExportFormat Format;
    QString Name;
    QString Extension;
};
// Every format, in the order the file dialog offers them.
const std::vector<ExportFormatInfo>& ExportFormats();
// The file dialog's filter: "PDF-Dokument (*.pdf);;SVG-Grafik (*.svg);;…".
QString ExportFileFilter();
// The entry for a format.
const ExportFormatInfo& ExportFormatInfoOf(ExportFormat format);
// The format of one of ExportFileFilter's entries ("PDF-Dokument (*.pdf)").
std::optional<ExportFormat> ExportFormatOfFilter(const QString& filter);
// path as the file dialog returned it, with the extension of the chosen
// filter's format appended unless it already names a format.
QString ExportPathFor(const QString& path, const QString& filter);

inline constexpr int DefaultExportDpi = 300;
inline constexpr int MinExportDpi = 1;
inline constexpr int MaxExportDpi = 2400;
// Larger images are refused rather than allocated.
inline constexpr long long MaxExportPixels = 400LL * 1000 * 1000;

// The format the file name's extension asks for (case-insensitive).
std::optional<ExportFormat> ExportFormatOf(const QString& path);
// The extensions ExportFormatOf knows, for messages: ".svg, .pdf, .png, .str, …".
QString SupportedExportExtensions();

// The outcome of an export; Message is German and says what went wrong.
struct ExportResult {
    bool Ok = true;
    QString Message;

    static ExportResult Success() { return {}; }
    static ExportResult Failure(QString message) { return ExportResult{false, std::move(message)}; }
};

// A failure when out has no known extension or dpi is out of range; Ok otherwise.
ExportResult CheckExportRequest(const QString& out, int dpi);

// Reads a diagram from the file in, by its extension (a ".STR" document
// file otherwise). Fails with a German message naming the file and reason.
ExportResult LoadInput(const QString& in, TDocument& doc);

// Reads the file in with LoadInput, lays it out as the editor does and writes it
// to out in the format of out's extension; dpi counts for ".png" only.
ExportResult ExportDocument(const QString& in, const QString& out, int dpi = DefaultExportDpi);

// Writes a document held in memory in the format of out's extension (see
// ExportFormats: pictures, the document, LaTeX, Typst, program skeletons).
// Lays out the page first; deselects every element.
ExportResult ExportPage(TDocument& doc, const QString& out, int dpi = DefaultExportDpi);

// The page content at nominal size in memory, as the picture copy puts it on
// the clipboard: the SVG (checked to be well-formed; its view box is the
// frame rectangle, its size the frame's in millimetres) and an image of it.
struct PageImages {
    QByteArray Svg;
    QImage Image;
    QSizeF SizeMM;
};
// Lays out the page first; deselects every element. The image has dpi dots
// per inch, fewer where that would make it larger than MaxExportPixels.
ExportResult RenderPage(TDocument& doc, int dpi, PageImages& images);
