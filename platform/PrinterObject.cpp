#include "PrinterObject.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <memory>

namespace pf {

QPrinter& PrinterObject()
{
    static const std::unique_ptr<QPrinter> printer = [] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull())
            p->setPrinterName(info.printerName());
        return p;
    }();
    return *printer;
}

bool HasPrinters() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

QSize PrintablePageMM()
{
    constexpr QSize a4Portrait(210, 297);
    // The printer object is the one the dialogs configure, a real printer
    // or, without any, the PDF printer: its page is the sheet either way.
    const QRectF area = PrinterObject().pageLayout().paintRect(QPageLayout::Millimeter);
    // The printer reports its page in whole millimetres, cut like a device's size.
    const QSize mm(static_cast<int>(std::floor(area.width())), static_cast<int>(std::floor(area.height())));
    return mm.width() > 0 && mm.height() > 0 ? mm : a4Portrait;
}

} // namespace pf
