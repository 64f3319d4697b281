#include "SampleDocument.h"

#include "model/Document.h"
#include "platform/RecordingSurface.h"
#include "export/BatchExport.h"
#include "export/Export.h"
#include "persist/DocumentFile.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace {

// Export of an A3 page of about 200 elements, without reading the file: the
// part of "quelbrix --export" that grows with the page and the resolution.
void BM_ExportSamplePage(benchmark::State& state, const char* extension)
{
    TDocument doc;
    BuildSampleDocument(doc, 200);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("page.") + QLatin1String(extension));
    const int dpi = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const ExportResult r = ExportPage(doc, out, dpi);
        if (!r.Ok)
            state.SkipWithError(r.Message.toStdString().c_str());
    }
}
BENCHMARK_CAPTURE(BM_ExportSamplePage, png, "png")->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportSamplePage, svg, "svg")->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportSamplePage, pdf, "pdf")->Arg(300)->Unit(benchmark::kMillisecond);

void BM_RecordSamplePicture(benchmark::State& state)
{
    TDocument doc;
    BuildSampleDocument(doc, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.RecordPicture());
}
BENCHMARK(BM_RecordSamplePicture)->Unit(benchmark::kMillisecond);

// "quelbrix --export-dir DIR --format pdf" of 100 files of about 20
// elements each: reading, laying out and writing every one in one process.
void BM_ExportMany(benchmark::State& state)
{
    constexpr int kDiagrams = 100;
    QTemporaryDir dir;
    QStringList inputs;
    for (int i = 0; i < kDiagrams; ++i) {
        TDocument doc;
        BuildSampleDocument(doc, 20);
        doc.Title = QStringLiteral("Diagramm %1").arg(i + 1);
        inputs << dir.filePath(QStringLiteral("diagramm%1.STR").arg(i + 1));
        SaveDocumentFile(inputs.back(), doc);
    }
    const QString out = dir.filePath(QStringLiteral("pdf"));
    QString messages;
    QTextStream err(&messages);
    for (auto _ : state) {
        if (!ExportBatch(inputs, out, QStringLiteral("pdf"), DefaultExportDpi, err)) {
            err.flush();
            state.SkipWithError(messages.toStdString().c_str());
            break;
        }
    }
    state.counters["ms_per_diagram"] =
        benchmark::Counter(kDiagrams * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExportMany)->Unit(benchmark::kMillisecond);

} // namespace
