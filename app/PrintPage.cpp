#include "PrintPage.h"

#include "model/Document.h"
#include "platform/QtSurface.h"
#include "window/DiagramWindow.h"

#include <QPainter>
#include <QPrinter>

QString PrintJobName(const QString& fileName)
{
    return (QStringLiteral("Quelbrix : ") + fileName).left(MaxPrintJobNameLength);
}

void PrintPage(TDocument& doc, pf::Surface& surface, QSize printerPixels)
{
    // One logical unit is a tenth of a millimetre of the sheet; the sheet
    // fills the printable area with the same scale in x and y.
    surface.setMapMode(pf::MapMode::Isotropic);
    surface.setWindowOrg(0, 0);
    surface.setWindowExt(doc.PageWidthMM * 10, doc.PageHeightMM * 10);
    surface.setViewportOrg(0, 0);
    surface.setViewportExt(printerPixels.width(), printerPixels.height());
    doc.DrawPageContent(surface);
}

void PrintPageOn(TDocument& doc, QPainter& painter, QPrinter& printer)
{
    pf::QtSurface surface(painter, pf::QtSurface::CapsOf(printer, pf::TechRasterPrinter));
    PrintPage(doc, surface, QSize(printer.width(), printer.height()));
}

void DeselectForPrinting(TMDIChild& window)
{
    window.Document().Struktogramm->DeselectAll();
    window.SelectionSequence = nullptr;
}

bool PrintWindowPage(TMDIChild& window, QPrinter& printer)
{
    DeselectForPrinting(window);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PrintPageOn(window.Document(), painter, printer);
    const bool ended = painter.end();
    window.viewport()->update();
    return ended;
}
