#include "SampleDocument.h"
#include "model/Blocks.h"
#include "model/Document.h"
#include "model/MeasuringContext.h"
#include "persist/TransferStream.h"

#include <benchmark/benchmark.h>

namespace {

// One undo and one redo of an insertion into a diagram of state.range(0)
// elements; each step swaps the diagram tree and lays the new one out.
void BM_UndoStep(benchmark::State& state)
{
    SurfaceMeasuringContext ctx;
    ActiveContextGuard guard(ctx);
    TDocument doc;
    BuildSampleDocument(doc, static_cast<int>(state.range(0)));
    TakeUndoSnapshot(doc);
    auto block = CreateElement(ElementKind::Block);
    block->Lines = QStringList{QStringLiteral("neu")};
    doc.Struktogramm->Insert(0, std::move(block));
    doc.Struktogramm->Layout();
    for (auto _ : state) {
        RestoreUndoSnapshot(doc);
        RestoreRedoSnapshot(doc);
        benchmark::DoNotOptimize(doc.Struktogramm->Height);
    }
}
BENCHMARK(BM_UndoStep)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
