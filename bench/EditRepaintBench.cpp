// One edit in a large diagram as the user sees it: an element is inserted,
// the diagram is laid out, and a diagram window of 1280 x 800 pixels at
// 100 % zoom repaints what it shows.
#include "SampleDocument.h"

#include "model/Element.h"
#include "model/MemoryStream.h"
#include "model/Sequence.h"
#include "window/DiagramWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

class BenchHost final : public DiagramHost {
public:
    int Tool = ToolSelect;
    MemoryStream Transfer;

    int CurrentTool() const override { return Tool; }
    void LeavePasteMode() override {}
    void UpdateCommandStates() override {}
    MemoryStream& TransferStream() override { return Transfer; }
    std::optional<CaseShape> AskCaseShape() override { return CaseShape{}; }
    void SaveDocument(TMDIChild&) override {}
    void WindowActivated(TMDIChild&) override {}
};

const QSize kClient(1280, 800);

// A shown, active window whose client area is 1280 x 800, holding a sample
// diagram of about `elements` elements, painted once.
void Prepare(TMDIChild& window, int elements)
{
    window.resize(kClient);
    window.show();
    for (int i = 0; i < 3 && window.viewport()->size() != kClient; ++i) {
        window.resize(window.size() + kClient - window.viewport()->size());
        QCoreApplication::processEvents();
    }
    window.FormActivate();
    BuildSampleDocument(window.Document(), elements);
    QImage warmUp(window.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&warmUp);
    window.PaintClient(painter, warmUp.rect());
}

// A point in the left half of the window, on an element deep in the diagram.
const QPoint kClick(300, 500);

void BM_EditRepaint(benchmark::State& state)
{
    BenchHost host;
    TMDIChild window(host);
    Prepare(window, static_cast<int>(state.range(0)));
    const QPoint click = kClick;
    QImage image(window.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const pf::Point at = window.ClientToDiagram(click.x(), click.y(), 0, 0);
        auto e = CreateElement(ElementKind::Block);
        e->Lines = QStringList{QStringLiteral("neu")};
        window.Struktogramm().InsertElement(std::move(e), at, 0); // lays the diagram out
        QPainter painter(&image);
        window.PaintClient(painter, image.rect());
    }
    state.counters["client_w"] = window.viewport()->width();
    state.counters["client_h"] = window.viewport()->height();
}
BENCHMARK(BM_EditRepaint)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// The repaint alone, without an edit: what an update of the whole window costs.
void BM_RepaintOnly(benchmark::State& state)
{
    BenchHost host;
    TMDIChild window(host);
    Prepare(window, static_cast<int>(state.range(0)));
    QImage image(window.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        window.PaintClient(painter, image.rect());
    }
}
BENCHMARK(BM_RepaintOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same edit by a click with the statement tool: the release takes the
// undo snapshot, inserts, and repaints the window on the screen.
void BM_EditRepaintByClick(benchmark::State& state)
{
    BenchHost host;
    host.Tool = ToolBlock;
    TMDIChild window(host);
    Prepare(window, static_cast<int>(state.range(0)));
    const QPointF click = kClick;
    QWidget* client = window.viewport();
    const QPointF global = client->mapToGlobal(click);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, click, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, click, global, Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(client, &press);
        QCoreApplication::sendEvent(client, &release);
    }
}
BENCHMARK(BM_EditRepaintByClick)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
