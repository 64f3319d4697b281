#include "PrintPage.h"

#include "model/Document.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"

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
