#include "PrintPage.h"

#include "model/Document.h"
#include "platform/Surface.h"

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
