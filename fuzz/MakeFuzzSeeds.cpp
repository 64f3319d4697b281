// make_fuzz_seeds DIR: writes small documents into DIR as seeds for the
// document reader's fuzzer: an empty one, one per element class, a nested one and
// one nested as deep as a file may go.

#include "model/Case.h"
#include "model/Decision.h"
#include "model/Document.h"
#include "model/Loops.h"
#include "model/MeasuringContext.h"
#include "persist/DocumentFile.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <limits>

namespace {

// The element as the first one of the sequence, laid out.
TElement& Prepend(TStruktogramm& s, ElementKind kind, const QString& text)
{
    std::unique_ptr<TElement> e = CreateElement(kind);
    if (!text.isEmpty())
        e->Lines = QStringList{text};
    TElement& placed = *e;
    s.InsertElement(std::move(e), {s.Left, std::numeric_limits<Coord>::min()}, 0);
    return placed;
}

// Loops nested `depth` levels deep, the innermost holding an empty block:
// as deep as a file may go when depth is 100.
std::unique_ptr<TElement> NestedLoops(int depth)
{
    std::unique_ptr<TElement> e = CreateElement(ElementKind::While);
    auto& loop = static_cast<TLoop&>(*e);
    loop.Body = std::make_unique<TStruktogramm>();
    loop.Body->Append(depth > 1 ? NestedLoops(depth - 1) : CreateElement(ElementKind::Block));
    return e;
}

void Save(const QDir& dir, const QString& name, TDocument& doc)
{
    doc.Struktogramm->Layout();
    SaveDocumentFile(dir.filePath(name), doc);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SurfaceMeasuringContext context;
    ActiveContextGuard guard(context);
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;

    try {
        TDocument empty;
        Save(dir, QStringLiteral("empty.str"), empty);

        for (int tag = 2; tag <= 9; ++tag) {
            TDocument doc;
            Prepend(*doc.Struktogramm, static_cast<ElementKind>(tag), QStringLiteral("Größe := %1 €").arg(tag));
            Save(dir, QStringLiteral("kind%1.str").arg(tag), doc);
        }

        TDocument nested;
        nested.Title = QStringLiteral("Verschachtelt");
        nested.Comment = QStringList{QStringLiteral("äöü"), QStringLiteral("ß")};
        nested.Scale = 0.5;
        TStruktogramm& top = *nested.Struktogramm;
        Prepend(top, ElementKind::Exit, QStringLiteral("Ende"));
        auto& loop = static_cast<TLoop&>(Prepend(top, ElementKind::Repeat, QStringLiteral("bis x")));
        auto& decision = static_cast<TIf&>(Prepend(*loop.Body, ElementKind::If, QStringLiteral("x > 0")));
        auto& kase = static_cast<TCase&>(Prepend(*decision.NoBranch, ElementKind::Case, QStringLiteral("k")));
        Prepend(*kase.Branches[0], ElementKind::Endlos, QString());
        Prepend(*decision.YesBranch, ElementKind::Call, QStringLiteral("f(x)\t<- y"));
        decision.SetSelected(true);
        Save(dir, QStringLiteral("nested.str"), nested);

        TDocument deep;
        deep.Struktogramm->Append(NestedLoops(100));
        Save(dir, QStringLiteral("deep.str"), deep);
    } catch (const DocumentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
