// "Datei › Exportieren…": the active diagram's page written as a picture,
// LaTeX, Typst or a program skeleton, through the same export as the
// command line's.
#include "MainWindow.h"

#include "export/Export.h"
#include "model/Document.h"
#include "platform/BusyCursor.h"
#include "platform/Questions.h"
#include "window/DiagramWindow.h"

#include <QFileInfo>
#include <QLabel>
#include <QStringList>

QString MenuExportFilter()
{
    // The document file itself is "Speichern unter"'s.
    QStringList filters;
    for (const ExportFormatInfo& f : ExportFormats())
        if (f.Format != ExportFormat::Str)
            filters << QStringLiteral("%1 (*.%2)").arg(f.Name, f.Extension);
    return filters.join(QStringLiteral(";;"));
}

void TMainForm::FileExport()
{
    TMDIChild* w = ActiveDiagramWindow();
    if (!w)
        return;
    TDocument& doc = w->Document();
    pf::Questions& ask = pf::UserQuestions();
    const QString suggested =
        doc.FileDir + QFileInfo(doc.FileName).completeBaseName() + QLatin1Char('.') + ExportFormats().front().Extension;
    const QString path = ask.AskExportFileName(this, suggested, MenuExportFilter());
    if (path.isEmpty())
        return;
    const std::optional<ExportFormat> format = ExportFormatOf(path);
    if (!format || *format == ExportFormat::Str) {
        ask.ShowError(this, QStringLiteral("\u201E%1\u201C: Die Endung nennt kein Format, in das exportiert werden "
                                           "kann (möglich sind die Formate der Liste im Dialog).")
                                .arg(QFileInfo(path).fileName()));
        return;
    }
    int dpi = DefaultExportDpi;
    if (*format == ExportFormat::Png) {
        const std::optional<int> chosen = ask.AskResolution(this, DefaultExportDpi, MinExportDpi, MaxExportDpi);
        if (!chosen)
            return;
        dpi = *chosen;
    }

    ExportResult result;
    {
        const pf::BusyCursor busy;
        result = ExportPage(doc, path, dpi);
    }
    // The export drew the page without marks: nothing is selected any more.
    w->SelectionSequence = nullptr;
    w->viewport()->update();
    UpdateCommandStates();
    if (!result.Ok) {
        ask.ShowError(this, result.Message);
        return;
    }
    statusLine_->setText(result.Message); // a lowered resolution, or nothing
}
