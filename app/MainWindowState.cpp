// The main window's state: the tool in force, paste mode, the enabling of
// the commands and the zoom box.
#include "MainWindow.h"

#include "ZoomText.h"
#include "platform/Clipboard.h"
#include "platform/Questions.h"
#include "window/BlockTextDialog.h"
#include "platform/Rounding.h"
#include "window/DiagramWindow.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

// Tools and paste mode.

void TMainForm::ToolbarClick(QAction* button)
{
    StorePendingText();
    const auto& rows = PaletteTable();
    for (std::size_t code = 0; code < rows.size(); ++code)
        if (button->objectName() == QLatin1String(rows[code].Name))
            SelectTool(static_cast<int>(code));
}

void TMainForm::SelectTool(int tool)
{
    currentTool_ = tool;
    paletteActions_.at(static_cast<std::size_t>(tool))->setChecked(true);
    LeavePasteMode(); // also gives every window the tool's cursor
}

void TMainForm::LeavePasteMode()
{
    SetPasteIndicator(false);
    for (TMDIChild* w : DiagramWindows())
        w->SetToolCursor(currentTool_);
}

void TMainForm::SetPasteIndicator(bool on)
{
    SetCommandCaption(Command::EditPaste,
                      on ? QString::fromUtf8("&Einfügemodus verlassen") : QString::fromUtf8("&Einfügen"));
    pasteButton_->setChecked(on);
}

// Command states.

bool TMainForm::TextEditHasSelection() const
{
    return forms_.EditDlg && forms_.EditDlg->Memo->textCursor().hasSelection();
}

void TMainForm::UpdateCommandStates()
{
    if (destroying_)
        return;
    const std::vector<TMDIChild*> windows = DiagramWindows();
    TMDIChild* w = ActiveDiagramWindow();
    const bool hasWindows = !windows.empty();
    for (TMDIChild* window : windows)
        window->ShowModifiedMark();
    const bool canUndo = w && (w->CanUndo() || TextModeMemo());
    const bool canRedo = w && (w->CanRedo() || TextModeMemo());
    bool canCutCopy = false;
    bool canPaste = false;
    if (w && !w->TextMode) {
        canCutCopy = w->SelectionSequence != nullptr;
        canPaste = !transferStream_.IsEmpty();
    } else if (w) {
        canCutCopy = TextEditHasSelection();
        canPaste = pf::ClipboardHasText();
    }
    const bool hasSelection = w && w->SelectionSequence != nullptr;

    auto allowed = [&](Enabling rule) {
        switch (rule) {
        case Enabling::Always:
            return true;
        case Enabling::HasWindows:
            return hasWindows;
        case Enabling::CanUndo:
            return canUndo;
        case Enabling::CanRedo:
            return canRedo;
        case Enabling::CanCutCopy:
            return canCutCopy;
        case Enabling::CanPaste:
            return canPaste;
        case Enabling::HasSelection:
            return hasSelection;
        }
        return false;
    };
    for (const CommandRow& row : CommandTable())
        CommandAction(row.Id).setEnabled(allowed(row.EnabledBy));
    zoomBox_->setEnabled(hasWindows);
    UpdateWindowList();

    // Paste mode lives in the windows' cursors; when the last window in it
    // has gone, the paste item and button must not claim it any longer.
    if (pasteButton_->isChecked() &&
        std::none_of(windows.begin(), windows.end(), [](TMDIChild* c) { return c->InPasteMode(); }))
        SetPasteIndicator(false);
    RefreshRestingStatus();
}

// The zoom box.

void TMainForm::ZoomChange()
{
    TMDIChild* w = ActiveDiagramWindow();
    if (!w)
        return;
    const std::optional<int> parsed = ParseZoomPercent(zoomBox_->currentText());
    int percent = 0;
    if (!parsed || *parsed < MinZoomPercent || *parsed > MaxZoomPercent) {
        pf::UserQuestions().ShowError(this, ZoomRangeMessage());
        percent = pf::RoundHalfEven(w->Zoom * 100.0);
    } else {
        percent = *parsed;
        // The box shows a fitted zoom rounded: the same number keeps the fit.
        if (percent != w->ZoomPercent())
            w->SetZoom(percent / 100.0);
    }
    zoomBox_->setEditText(ZoomBoxText(percent));
}

void TMainForm::ZoomBoxChosen(int index)
{
    const int fit = ZoomFitEntries().indexOf(zoomBox_->itemText(index));
    TMDIChild* w = ActiveDiagramWindow();
    if (fit < 0 || !w) {
        ZoomChange();
        return;
    }
    static constexpr TMDIChild::Fit fits[] = {TMDIChild::Fit::SheetWidth, TMDIChild::Fit::WholeSheet,
                                              TMDIChild::Fit::Frame};
    w->ZoomToFit(fits[fit]);
    zoomBox_->setEditText(ZoomBoxText(w->ZoomPercent()));
}

void TMainForm::ZoomBoxKey()
{
    ZoomChange();
    if (TMDIChild* w = ActiveDiagramWindow())
        w->setFocus();
}

void TMainForm::ZoomChanged(TMDIChild& window)
{
    if (&window == ActiveDiagramWindow())
        WindowActivated(window);
}

void TMainForm::WindowActivated(TMDIChild& window)
{
    zoomBox_->setEditText(ZoomBoxText(pf::RoundHalfEven(window.Zoom * 100.0)));
    RefreshRestingStatus();
}
