#include "PrintPage.h"

#include "model/Document.h"
#include "platform/QtSurface.h"
#include "window/DiagramWindow.h"

#include <QPainter>
#include <QPrinter>
#include "platform/Rounding.h"

QString PrintJobName(const QString& fileName)
{
    return (QStringLiteral("Quelbrix : ") + fileName).left(MaxPrintJobNameLength);
}

QSize SheetPixels(int widthMM, int heightMM, QSize dotsPerInch)
{
    constexpr double kMMPerInch = 25.4;
    return QSize(pf::RoundHalfEven(widthMM * dotsPerInch.width() / kMMPerInch),
                 pf::RoundHalfEven(heightMM * dotsPerInch.height() / kMMPerInch));
}

void PrintPage(TDocument& doc, pf::Surface& surface, QSize dotsPerInch)
{
    // One logical unit is a tenth of a millimetre on the paper, in x and in y
    // alike: the extents give both directions their true length already.
    surface.setMapMode(pf::MapMode::Anisotropic);
    surface.setWindowOrg(0, 0);
    surface.setWindowExt(doc.PageWidthMM * 10, doc.PageHeightMM * 10);
    surface.setViewportOrg(0, 0);
    const QSize sheet = SheetPixels(doc.PageWidthMM, doc.PageHeightMM, dotsPerInch);
    surface.setViewportExt(sheet.width(), sheet.height());
    doc.DrawPageContent(surface);
}

void PrintPageOn(TDocument& doc, QPainter& painter, QPrinter& printer)
{
    pf::QtSurface surface(painter, pf::QtSurface::CapsOf(printer, pf::TechRasterPrinter));
    PrintPage(doc, surface, QSize(printer.logicalDpiX(), printer.logicalDpiY()));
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
