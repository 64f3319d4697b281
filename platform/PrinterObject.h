#pragma once

#include <QSize>

class QPrinter;

namespace pf {

// The program's printer: the one the print and printer set-up dialogs choose
// and configure, and whose printable page every diagram window shows as its
// sheet. Created at first use with the system's default printer.
QPrinter& PrinterObject();

// Whether the system has any printer installed.
bool HasPrinters();

// The printable page of the program's printer in whole millimetres (what
// the printer can put ink on, with its current paper, orientation and
// margins), cut to whole millimetres; that of the PDF printer when no printer
// is installed. A4 portrait, 210 x 297, only for a printer without a page.
QSize PrintablePageMM();

} // namespace pf
