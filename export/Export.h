#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

class TDocument;
class TStruktogramm;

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
// The largest raster picture made: a desktop can hold it and image programs
// open it. A larger one is made at a lower resolution.
inline constexpr long long MaxRasterPixels = 100LL * 1000 * 1000;
inline constexpr int MaxRasterSide = 32767;

// The highest resolution up to dpi at which a picture of sizeMM stays within
// the raster bounds; 0 when not even MinExportDpi does.
int FittingRasterDpi(QSizeF sizeMM, int dpi);

// The format the file name's extension asks for (case-insensitive).
std::optional<ExportFormat> ExportFormatOf(const QString& path);
// The extensions ExportFormatOf knows, for messages: ".svg, .pdf, .png, .str, …".
QString SupportedExportExtensions();

// The outcome of an export; Message is German and says what went wrong, or,
// after a success, what the user should know (a lowered resolution).
struct ExportResult {
    bool Ok = true;
    QString Message;

    static ExportResult Noting(QString message) { return ExportResult{true, std::move(message)}; }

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
// Lays out the page first; deselects every element. A PNG too large for its
// resolution is made at a lower one, which the result's message names.
ExportResult ExportPage(TDocument& doc, const QString& out, int dpi = DefaultExportDpi);

// The page content at nominal size in memory, as the picture copy puts it on
// the clipboard: the SVG (checked to be well-formed; its view box is the
// picture box (the frame with its whole line), its size the box's in millimetres) and an image of it.
struct PageImages {
    QByteArray Svg;
    QImage Image;
    QSizeF SizeMM;
};
// Lays out the page first; deselects every element. The image has dpi dots
// per inch, fewer where that would make it larger than MaxRasterPixels or a
// side longer than MaxRasterSide; the result's message then says so.
ExportResult RenderPage(TDocument& doc, int dpi, PageImages& images);
// The same for the selected elements of one of the document's sequences
// alone: at nominal size, the box of their whole outlines without margin, no
// title, comment or frame. The elements stay selected.
ExportResult RenderSelection(TDocument& doc, TStruktogramm& sequence, int dpi, PageImages& images);
