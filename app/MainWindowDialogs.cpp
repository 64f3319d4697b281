// The main window's commands that show the program's dialogs: help, the
// about box, the format dialogs, printing and the printer set-up.
#include "MainWindow.h"

#include "AboutBox.h"
#include "CaseDialog.h"
#include "CaseEditDialog.h"
#include "FormatBlockDialog.h"
#include "FormatStrukDialog.h"
#include "HelpSystem.h"
#include "window/BlockTextDialog.h"
#include "PrintCancelDialog.h"
#include "PrintPage.h"
#include "model/Document.h"
#include "persist/TransferStream.h"
#include "platform/PrinterObject.h"
#include "platform/Questions.h"
#include "window/DiagramWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

void TMainForm::SetForms(const TForms& forms)
{
    forms_ = forms;
    const auto helpFrom = [](QWidget* dialog) {
        return [dialog](const QString& topic) { ShowHelpTopic(dialog, topic); };
    };
    if (forms_.CaseDlg)
        connect(forms_.CaseDlg, &TCaseDlg::HelpRequested, forms_.CaseDlg, helpFrom(forms_.CaseDlg));
    if (forms_.CaseEditDlg)
        connect(forms_.CaseEditDlg, &TCaseEditDlg::HelpRequested, forms_.CaseEditDlg, helpFrom(forms_.CaseEditDlg));
    if (forms_.FormatStrukDlg)
        connect(forms_.FormatStrukDlg, &TFormatStrukDlg::HelpRequested, forms_.FormatStrukDlg,
                helpFrom(forms_.FormatStrukDlg));
    if (forms_.FormatBlockDlg)
        connect(forms_.FormatBlockDlg, &TFormatBlockDlg::HelpRequested, forms_.FormatBlockDlg,
                helpFrom(forms_.FormatBlockDlg));
    if (TEditDlg* edit = forms_.EditDlg) {
        connect(edit, &TEditDlg::HelpRequested, edit, helpFrom(edit));
        edit->EditedWindow = [this] { return TextModeWindow(); };
        // Closed without an element to edit: a window still counting as
        // editing leaves text mode, so that its next release with the text
        // tool does not store what was closed.
        connect(edit, &TEditDlg::ClosedWithoutElement, this, [this] {
            for (TMDIChild* w : DiagramWindows()) {
                if (w->TextMode) {
                    w->SetTextMode(false);
                    w->viewport()->update();
                }
            }
        });
        if (TCaseEditDlg* labels = forms_.CaseEditDlg)
            edit->EditCaseLabels = [labels](TCase& c, TDocument& doc) {
                // A change of the branches is one undo step, the labels alone
                // belong to the text being edited.
                return labels->Edit(c, [&doc] { TakeUndoSnapshot(doc); });
            };
        // Cut, copy and delete follow the memo's selection in text mode, and
        // paste what the clipboard offers.
        connect(edit->Memo, &QPlainTextEdit::selectionChanged, this, [this] { UpdateCommandStates(); });
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateCommandStates(); });
    }
}

QString PrintOverflowQuestion()
{
    return QStringLiteral("Das Struktogramm ist größer als das Blatt und würde abgeschnitten gedruckt.\n\n"
                          "Soll es vorher auf die Seite eingepasst werden? (Ja: einpassen und drucken, "
                          "Nein: abgeschnitten drucken)");
}

void TMainForm::FormatDiagram(TMDIChild& window)
{
    mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window.parentWidget()));
    FormatStruktItemClick();
}

void TMainForm::HelpContents() { ShowHelpContents(this); }

void TMainForm::HelpSearch() { ShowHelpSearch(this); }

void TMainForm::HelpHowToUse() { ShowHelpOnHelp(this); }

void TMainForm::HelpAboutItemClick()
{
    if (forms_.AboutBox)
        pf::UserQuestions().RunDialog(*forms_.AboutBox);
}

void TMainForm::FormatStruktItemClick()
{
    TMDIChild* w = ActiveDiagramWindow();
    if (!w || !forms_.FormatStrukDlg)
        return;
    if (forms_.FormatStrukDlg->Edit(w->Document()))
        w->viewport()->repaint();
    UpdateCommandStates();
}

void TMainForm::FormatBlockItemClick()
{
    TMDIChild* w = ActiveDiagramWindow();
    if (!w || !forms_.FormatBlockDlg)
        return;
    if (forms_.FormatBlockDlg->Edit(w->Document()))
        w->viewport()->repaint();
    UpdateCommandStates();
}

void TMainForm::FormatFitPage()
{
    TMDIChild* w = ActiveDiagramWindow();
    if (!w)
        return;
    FitToSheet(*w);
}

void TMainForm::FitToSheet(TMDIChild& w)
{
    TDocument& doc = w.Document();
    const double fitted = doc.FitScalePercent() / 100.0;
    if (fitted != doc.Scale) {
        TakeUndoSnapshot(doc);
        doc.Scale = fitted;
        doc.LayoutPage();
        doc.CenterOnSheet();
        doc.Struktogramm->Modified = true;
        w.viewport()->repaint();
    }
    UpdateCommandStates();
}

void TMainForm::FormatOperatorSymbols()
{
    OperatorSymbols = CommandAction(Command::FormatOperatorSymbols).isChecked();
    for (TMDIChild* w : DiagramWindows())
        w->viewport()->update();
}

void TMainForm::FilePreview()
{
    TMDIChild* w = ActiveDiagramWindow();
    if (!w)
        return;
    QPointer<TMDIChild> window(w);
    pf::UserQuestions().ShowPrintPreview(this, pf::PrinterObject(), [window](QPrinter& printer) {
        if (window)
            PrintWindowPage(*window, printer);
    });
    // The preview may have changed the paper or its orientation.
    for (TMDIChild* each : DiagramWindows())
        each->UpdatePageSize();
    UpdateCommandStates();
}

void TMainForm::FilePrint()
{
    // Never cut off silently: a diagram beyond the sheet prints only after a question.
    if (TMDIChild* w = ActiveDiagramWindow(); w && w->Document().Overflow().Any()) {
        switch (pf::UserQuestions().AskYesNoCancel(this, PrintOverflowQuestion())) {
        case pf::Answer::Yes:
            FitToSheet(*w);
            break;
        case pf::Answer::No:
            break;
        case pf::Answer::Cancel:
            return;
        }
    }
    QPrinter& printer = pf::PrinterObject();
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    // One page: the choices of pages and ranges mean nothing here.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (pf::UserQuestions().RunDialog(dialog) != QDialog::Accepted)
        return;
    // Paper and orientation chosen in the dialog make the sheets before the
    // page is laid out for printing.
    for (TMDIChild* window : DiagramWindows())
        window->UpdatePageSize();
    TMDIChild* w = ActiveDiagramWindow();
    if (!w || !forms_.PrintCancelDlg)
        return;
    forms_.PrintCancelDlg->Print(*w, printer);
    UpdateCommandStates();
}

void TMainForm::FilePrintSetup()
{
    QPageSetupDialog dialog(&pf::PrinterObject(), this);
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    pf::UserQuestions().RunDialog(dialog);
    // Whatever the answer: every sheet follows the printer's page.
    for (TMDIChild* w : DiagramWindows())
        w->UpdatePageSize();
}
