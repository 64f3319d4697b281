// Feeds arbitrary bytes to the document reader. A document that is accepted
// is laid out, its page laid out and drawn, written again (which must read
// back) and taken through an undo snapshot, all under a measuring context
// over the installed fonts.

#include "model/Document.h"
#include "model/MeasuringContext.h"
#include "persist/DocumentFile.h"
#include "persist/TransferStream.h"
#include "platform/RecordingSurface.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

int g_argc = 1;
char g_name[] = "read_document_fuzzer";
char* g_argv[] = {g_name, nullptr};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(g_argc, g_argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SurfaceMeasuringContext context; // a measure-only surface over the installed fonts
    ActiveContextGuard guard(context);
    // Qt trims its font caches from timers; without an event loop they would
    // only grow.
    static unsigned runs = 0;
    if (++runs % 256 == 0)
        QCoreApplication::processEvents();

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    TDocument doc;
    try {
        ReadDocument(bytes, doc);
    } catch (const DocumentError&) {
        return 0;
    }
    doc.Struktogramm->Layout();
    doc.LayoutPage();
    pf::RecordingSurface page;
    doc.DrawPageContent(page);

    // What was accepted must survive its own writing and the undo snapshot.
    const QByteArray written = WriteDocument(doc);
    try {
        TDocument again;
        ReadDocument(written, again);
    } catch (const DocumentError& e) {
        std::fprintf(stderr, "an accepted document does not read back: %s\n", e.what());
        std::abort();
    }
    TakeUndoSnapshot(doc);
    if (!RestoreUndoSnapshot(doc))
        std::abort();
    return 0;
}
