#include "PrintCancelDialog.h"

#include "PrintPage.h"
#include "platform/BusyCursor.h"
#include "platform/QtSurface.h"
#include "window/DiagramWindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void ProcessPendingEvents() { QCoreApplication::processEvents(); }
} // namespace

TPrintCancelDlg::TPrintCancelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Drucke..."));
    setModal(true);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* grid = new QGridLayout(panel);
    QFont labelFont(QStringLiteral("Arial Narrow"));
    labelFont.setPixelSize(15);
    auto makeLabel = [&](const QString& text) {
        auto* label = new QLabel(text, panel);
        label->setFont(labelFont);
        return label;
    };
    FileNameLabel = makeLabel(QString());
    PrnNameLabel = makeLabel(QString());
    grid->addWidget(makeLabel(QStringLiteral("Drucke ")), 0, 0);
    grid->addWidget(FileNameLabel, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("auf ")), 1, 0);
    grid->addWidget(PrnNameLabel, 1, 1);
    grid->setColumnStretch(1, 1);

    auto* cancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    connect(cancel, &QPushButton::clicked, this, &TPrintCancelDlg::BitBtn2Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    setMinimumWidth(319);
}

bool TPrintCancelDlg::Print(TMDIChild& w, QPrinter& printer)
{
    window_ = &w;
    printer_ = &printer;
    ended_ = false;
    exec();
    window_ = nullptr;
    printer_ = nullptr;
    return ended_;
}

void TPrintCancelDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Printing starts once the dialog is on screen and its modal loop runs.
    if (window_)
        QMetaObject::invokeMethod(this, &TPrintCancelDlg::PrintRoutine, Qt::QueuedConnection);
}

void TPrintCancelDlg::BitBtn2Click() { Printing = false; }

void TPrintCancelDlg::reject()
{
    // Escape while printing is the cancel request; the dialog closes when the
    // print routine is done with the printer.
    if (Printing)
        BitBtn2Click();
    else
        QDialog::reject();
}

void TPrintCancelDlg::PrintRoutine()
{
    if (!window_ || !printer_)
        return;
    repaint();
    TMDIChild& w = *window_;
    QPrinter& printer = *printer_;
    TDocument& doc = w.Document();

    DeselectForPrinting(w);

    Printing = true;
    FileNameLabel->setText(doc.FileName);
    PrnNameLabel->setText(printer.outputFormat() == QPrinter::PdfFormat
                              ? QStringLiteral("PDF-Datei %1").arg(printer.outputFileName())
                              : printer.printerName());
    printer.setDocName(PrintJobName(doc.FileName));
    ProcessPendingEvents();

    const pf::BusyCursor busy;
    QPainter painter;
    if (painter.begin(&printer)) {
        ProcessPendingEvents();
        PrintPageOn(doc, painter, printer);
        ProcessPendingEvents();
        if (Printing) {
            ended_ = painter.end();
        } else {
            printer.abort();
            painter.end();
        }
    }
    Printing = false;
    accept();
    w.viewport()->update();
}
