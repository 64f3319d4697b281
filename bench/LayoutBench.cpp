#include "model/Blocks.h"
#include "model/MeasuringContext.h"
#include "model/Sequence.h"

#include <benchmark/benchmark.h>

namespace {

// A full layout of a top-level sequence of statement blocks with three lines each.
void BM_LayoutBlocks(benchmark::State& state)
{
    SurfaceMeasuringContext ctx;
    ActiveContextGuard guard(ctx);
    TStruktogramm seq(300, 400, 0, 0);
    for (int i = 0; i < state.range(0); ++i) {
        auto b = std::make_unique<TBlock>();
        b->Lines = {QStringLiteral("Anweisung %1").arg(i), QStringLiteral("x := x + %1").arg(i % 97),
                    QStringLiteral("Ausgabe(\"Wert\")\t%1").arg(i % 13)};
        seq.Append(std::move(b));
    }
    for (auto _ : state) {
        seq.Layout();
        benchmark::DoNotOptimize(seq.Height);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutBlocks)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
