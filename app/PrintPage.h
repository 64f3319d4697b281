#pragma once

#include <QSize>
#include <QString>

class QPainter;
class QPrinter;
class TDocument;
class TMDIChild;

namespace pf {
class Surface;
}

// Longest document name a print job gets.
inline constexpr int MaxPrintJobNameLength = 31;

// "Quelbrix : " and the file name, cut to MaxPrintJobNameLength characters.
QString PrintJobName(const QString& fileName);

// The pixels of a sheet of widthMM x heightMM millimetres on a device of the
// given resolution.
QSize SheetPixels(int widthMM, int heightMM, QSize dotsPerInch);

// Draws the document's page onto a printer's surface at true size: the sheet
// of PageWidthMM x PageHeightMM millimetres from the printable area's corner,
// one page unit a tenth of a millimetre on the paper at the printer's
// resolution, then title, comment, frame and diagram at the document's
// scale, where the window's last layout put them (the page is not laid out
// again, so a centring done by the last paint holds).
void PrintPage(TDocument& doc, pf::Surface& surface, QSize dotsPerInch);

// Draws the document's page on a painter that is printing on the printer.
void PrintPageOn(TDocument& doc, QPainter& painter, QPrinter& printer);
// Nothing prints highlighted: drops the window's selection.
void DeselectForPrinting(TMDIChild& window);
// Prints the window's page on the printer as one page job (the print dialog's
// printer or the preview's): nothing highlighted, so the selection is
// dropped first. False when the printer could not be started.
bool PrintWindowPage(TMDIChild& window, QPrinter& printer);
