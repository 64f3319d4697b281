// The edit commands: undo, cut, copy, paste mode and delete in the active
// diagram window.
#include "MainWindow.h"

#include "export/Export.h"
#include "window/BlockTextDialog.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/Questions.h"
#include "window/DiagramWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

namespace {
// The picture copy's image: sharp enough for print, small enough for the clipboard.
constexpr int ClipboardPictureDpi = 300;
} // namespace

// While the block text dialog edits a text, the commands act on its text
// field and the system clipboard; the memo then, else nothing.
QPlainTextEdit* TMainForm::TextModeMemo() const
{
    const TMDIChild* w = ActiveDiagramWindow();
    return w && w->TextMode && forms_.EditDlg ? forms_.EditDlg->Memo : nullptr;
}

void TMainForm::TextModeStarting(TMDIChild& window)
{
    for (TMDIChild* other : DiagramWindows())
        if (other != &window)
            other->StoreTextAndEndTextMode();
}

void TMainForm::EditUndo()
{
    QPlainTextEdit* memo = TextModeMemo();
    if (memo && memo->document()->isUndoAvailable()) {
        memo->undo();
    } else if (TMDIChild* w = ActiveDiagramWindow()) {
        // With nothing typed left to take back, text mode ends and the
        // diagram goes back a step.
        if (memo)
            w->LeaveUnchangedTextMode();
        w->Undo();
    }
    UpdateCommandStates();
}

void TMainForm::EditRedo()
{
    if (QPlainTextEdit* memo = TextModeMemo())
        memo->redo();
    else if (TMDIChild* w = ActiveDiagramWindow())
        w->Redo();
    UpdateCommandStates();
}

void TMainForm::EditSelectAll()
{
    if (QPlainTextEdit* memo = TextModeMemo())
        memo->selectAll();
    else if (TMDIChild* w = ActiveDiagramWindow())
        w->SelectAll();
    UpdateCommandStates();
}

void TMainForm::EditCut()
{
    if (QPlainTextEdit* memo = TextModeMemo())
        memo->cut();
    else if (TMDIChild* w = ActiveDiagramWindow())
        w->CutSelection();
    UpdateCommandStates();
}

void TMainForm::EditCopy()
{
    if (QPlainTextEdit* memo = TextModeMemo())
        memo->copy();
    else if (TMDIChild* w = ActiveDiagramWindow())
        w->CopySelection();
    UpdateCommandStates();
}

void TMainForm::EditPaste()
{
    TMDIChild* w = ActiveDiagramWindow();
    if (QPlainTextEdit* memo = TextModeMemo()) {
        memo->paste();
        pasteButton_->setChecked(false);
    } else if (w && w->InPasteMode()) {
        LeavePasteMode();
    } else if (w && !transferStream_.IsEmpty()) {
        for (TMDIChild* window : DiagramWindows())
            window->SetPasteMode(true);
        SetPasteIndicator(true);
    } else {
        pasteButton_->setChecked(false); // nothing to paste: the button stays up
    }
    UpdateCommandStates();
}

void TMainForm::EditDelete()
{
    if (QPlainTextEdit* memo = TextModeMemo())
        memo->textCursor().removeSelectedText();
    else if (TMDIChild* w = ActiveDiagramWindow())
        w->DeleteSelection();
    UpdateCommandStates();
}

void TMainForm::GraphCopyItemClick()
{
    // The page at its nominal size, without selection marks.
    CopyPicture([](TMDIChild& w, PageImages& images) {
        return RenderPage(w.Document(), ClipboardPictureDpi, images);
    });
}

void TMainForm::EditCopySelectionPicture()
{
    // Only the selected elements, at their nominal size; they stay selected
    // for cut and copy.
    CopyPicture([](TMDIChild& w, PageImages& images) {
        if (!w.SelectionSequence)
            return ExportResult::Failure(QStringLiteral("Es ist nichts markiert."));
        return RenderSelection(w.Document(), *w.SelectionSequence, ClipboardPictureDpi, images);
    });
}

void TMainForm::CopyPicture(const std::function<ExportResult(TMDIChild&, PageImages&)>& render)
{
    TMDIChild* w = ActiveDiagramWindow();
    if (!w)
        return;
    PageImages images;
    ExportResult made;
    {
        const pf::BusyCursor busy;
        made = render(*w, images);
        w->viewport()->repaint();
        if (made.Ok)
            pf::PutPicture(images.Svg, images.Image);
    }
    if (!made.Ok) {
        pf::UserQuestions().ShowError(this, made.Message);
        return;
    }
    // A lowered resolution is worth a word, not a question.
    statusLine_->setText(made.Message);
}
