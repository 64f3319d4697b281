// Writes a sample document for the export measurements:
//   qb_make_sample OUT.STR [ELEMENTS]   (200 elements by default: an A3 page)
#include "SampleDocument.h"

#include "model/Document.h"
#include "persist/DocumentFile.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 2 || args.size() > 3) {
        err << "Aufruf: qb_make_sample AUSGABE.STR [ELEMENTE]\n";
        return 2;
    }
    const int elements = args.size() == 3 ? args[2].toInt() : 200;
    TDocument doc;
    BuildSampleDocument(doc, elements);
    try {
        SaveDocumentFile(args[1], doc);
    } catch (const DocumentError& e) {
        err << "Fehler: " << e.Message() << "\n";
        return 1;
    }
    QTextStream(stdout) << "Rahmen " << doc.DiagramWidth / 10.0 << " x " << doc.DiagramHeight / 10.0 << " mm\n";
    return 0;
}
