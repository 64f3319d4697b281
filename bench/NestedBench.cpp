#include "model/Blocks.h"
#include "model/Case.h"
#include "model/MeasuringContext.h"
#include "model/Sequence.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kMaxDepth = 20;

QStringList ThreeLines(int i)
{
    return {QStringLiteral("Bedingung %1").arg(i), QStringLiteral("x := x + %1").arg(i % 97),
            QStringLiteral("Ausgabe(\"Wert\")\t%1").arg(i % 13)};
}

struct Generated {
    int elements = 0;
    int depth = 0;
    double meanDepth = 0;
};

void AddDepths(const TStruktogramm& seq, int depth, double& sum)
{
    for (int i = 0; i < seq.Count(); ++i) {
        sum += depth;
        for (int k = 0; k < seq.At(i).ChildCount(); ++k)
            AddDepths(seq.At(i).Child(k), depth + 1, sum);
    }
}

// Fills the sequence with `count` elements of every kind, in sections of
// the same random make-up, so that the nesting profile (up to kMaxDepth deep)
// is the same at every size.
Generated Generate(TStruktogramm& top, int count)
{
    constexpr int kSection = 1250;
    struct Slot {
        TStruktogramm* seq;
        int depth;
    };
    std::vector<TElement*> placed;
    int texts = 0;
    Generated g;
    for (unsigned section = 0; g.elements < count; ++section) {
        std::mt19937 rng(4711 + section);
        std::vector<Slot> openSlots{{&top, 1}};
        const int end = std::min(count, g.elements + kSection);
        while (g.elements < end) {
            // Now and then the newest slot, so that nesting reaches the limit.
            const Slot slot = rng() % 3 == 0 ? openSlots.back() : openSlots[rng() % openSlots.size()];
            auto kind = static_cast<ElementKind>(2 + rng() % 8);
            if (slot.depth >= kMaxDepth || g.elements + 6 > end)
                kind = ElementKind::Block;
            auto e = CreateElement(kind);
            if (auto* c = dynamic_cast<TCase*>(e.get())) {
                c->CaseCount = static_cast<std::int16_t>(2 + rng() % 3);
                c->HasOtherwise = rng() % 2 == 0;
            }
            e->Lines = ThreeLines(texts++); // so that it is never taken for an empty placeholder
            e->InitContent();               // children with one empty block each
            TStruktogramm& seq = *slot.seq;
            if (seq.Count() == 1 && seq.At(0).IsEmptyBlock()) {
                seq.Take(0);
                --g.elements;
            }
            g.elements += 1 + e->ChildCount();
            g.depth = std::max(g.depth, slot.depth);
            for (int k = 0; k < e->ChildCount(); ++k)
                openSlots.push_back({&e->Child(k), slot.depth + 1});
            placed.push_back(e.get());
            seq.Append(std::move(e));
        }
    }
    // The empty blocks left in children get text too.
    for (TElement* e : placed) {
        for (int k = 0; k < e->ChildCount(); ++k) {
            TStruktogramm& child = e->Child(k);
            for (int j = 0; j < child.Count(); ++j)
                if (child.At(j).IsEmptyBlock())
                    child.At(j).Lines = ThreeLines(texts++);
        }
    }
    double sum = 0;
    AddDepths(top, 1, sum);
    g.meanDepth = sum / g.elements;
    return g;
}

// A full layout of a diagram of nested elements of every kind.
void BM_LayoutNested(benchmark::State& state)
{
    SurfaceMeasuringContext ctx;
    ActiveContextGuard guard(ctx);
    TStruktogramm top(300, 400, 0, 0);
    const Generated g = Generate(top, static_cast<int>(state.range(0)));
    top.Layout(); // the first layout also fills the font measurer's caches
    for (auto _ : state) {
        top.Layout();
        benchmark::DoNotOptimize(top.Height);
    }
    state.counters["elements"] = g.elements;
    state.counters["depth"] = g.depth;
    state.counters["meanDepth"] = g.meanDepth;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutNested)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
