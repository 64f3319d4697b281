#include "model/Decision.h"
#include "model/Document.h"
#include "model/Loops.h"
#include "model/MeasuringContext.h"
#include "persist/DocumentFile.h"

#include <benchmark/benchmark.h>

namespace {

// A new element with its content, not yet placed.
std::unique_ptr<TElement> Made(ElementKind kind, const QString& line)
{
    std::unique_ptr<TElement> e = CreateElement(kind);
    e->Lines = QStringList{line};
    e->InitContent();
    return e;
}

// A document of n elements in groups of ten: six statement blocks and a loop
// holding a decision with a statement in each branch.
QByteArray DocumentOf(int n)
{
    TDocument doc;
    doc.Title = QStringLiteral("Messung");
    TStruktogramm& top = *doc.Struktogramm;
    for (int g = 0; g < n / 10; ++g) {
        auto decision = Made(ElementKind::If, QStringLiteral("x > %1").arg(g));
        auto& d = static_cast<TIf&>(*decision);
        d.YesBranch->At(0).Lines = QStringList{QStringLiteral("x := x - 1")};
        d.NoBranch->At(0).Lines = QStringList{QStringLiteral("Ausgabe(\"fertig\")")};
        auto loop = Made(ElementKind::While, QStringLiteral("solange i < %1").arg(g));
        TStruktogramm& body = *static_cast<TLoop&>(*loop).Body;
        body.Clear();
        body.Append(std::move(decision));
        top.Append(std::move(loop));
        for (int i = 0; i < 6; ++i) {
            auto block = Made(ElementKind::Block, QStringLiteral("Anweisung %1").arg(g * 6 + i));
            block->Lines.append(QStringLiteral("y := y * 2"));
            top.Append(std::move(block));
        }
    }
    top.Layout();
    return WriteDocument(doc);
}

// Reading and laying out a document of state.range(0) elements.
void BM_ReadDocument(benchmark::State& state)
{
    SurfaceMeasuringContext ctx;
    ActiveContextGuard guard(ctx);
    const QByteArray file = DocumentOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDocument doc;
        ReadDocument(file, doc);
        doc.Struktogramm->Layout();
        benchmark::DoNotOptimize(doc.Struktogramm->Height);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ReadDocument)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteDocument(benchmark::State& state)
{
    SurfaceMeasuringContext ctx;
    ActiveContextGuard guard(ctx);
    TDocument doc;
    ReadDocument(DocumentOf(static_cast<int>(state.range(0))), doc);
    for (auto _ : state) {
        const QByteArray bytes = WriteDocument(doc);
        benchmark::DoNotOptimize(bytes.constData());
    }
}
BENCHMARK(BM_WriteDocument)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
