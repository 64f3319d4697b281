#pragma once

// What the import fuzzers share: arbitrary bytes go to one reader; every
// diagram it accepts is laid out, its page laid out and drawn, and written as
// a document file that must read back, all under a measuring context over the
// installed fonts.

#include "import/DiagramBuilder.h"
#include "model/Document.h"
#include "model/MeasuringContext.h"
#include "persist/DocumentFile.h"
#include "platform/RecordingSurface.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline void StartFuzzerApplication()
{
    static int argc = 1;
    static char name[] = "import_fuzzer";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

template <typename Read>
int FuzzImport(const std::uint8_t* data, std::size_t size, Read read)
{
    static SurfaceMeasuringContext context;
    ActiveContextGuard guard(context);
    static unsigned runs = 0;
    if (++runs % 256 == 0)
        QCoreApplication::processEvents(); // Qt trims its font caches from timers

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ImportedDiagrams imported;
    try {
        imported = read(bytes);
    } catch (const DocumentError&) {
        return 0;
    }
    for (const auto& doc : imported.Diagrams) {
        doc->Struktogramm->Layout();
        doc->LayoutPage();
        pf::RecordingSurface page;
        doc->DrawPageContent(page);
        try {
            TDocument again;
            ReadDocument(WriteDocument(*doc), again);
        } catch (const DocumentError& e) {
            std::fprintf(stderr, "an imported diagram cannot be saved and read back: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
