#include "SampleDocument.h"

#include "model/Document.h"
#include "platform/RecordingSurface.h"
#include "export/Export.h"

#include <QTemporaryDir>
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

} // namespace
