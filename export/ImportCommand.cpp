#include "ImportCommand.h"

#include "import/ImportFile.h"
#include "model/Document.h"
#include "persist/DocumentFile.h"

#include <QFileInfo>

QString NumberedOutput(const QString& out, int n)
{
    if (n == 0)
        return out;
    const QFileInfo info(out);
    const QString name = ImportedName(info.completeBaseName(), n, info.suffix());
    const QString dir = info.path();
    return dir == QLatin1String(".") && !out.startsWith(QLatin1String("./")) ? name : dir + QLatin1Char('/') + name;
}

ExportResult ExportImported(const QString& in, const QString& out, int dpi, QStringList& notes)
{
    const ExportResult request = CheckExportRequest(out, dpi);
    if (!request.Ok)
        return request;
    ImportedDiagrams imported;
    try {
        imported = ImportFile(in);
    } catch (const DocumentError& e) {
        return ExportResult::Failure(e.Message());
    }
    notes = imported.Notes;
    for (std::size_t i = 0; i < imported.Diagrams.size(); ++i) {
        TDocument& doc = *imported.Diagrams[i];
        doc.Struktogramm->Layout();
        const ExportResult written = ExportPage(doc, NumberedOutput(out, static_cast<int>(i)), dpi);
        if (!written.Ok)
            return written;
    }
    return ExportResult::Success();
}
