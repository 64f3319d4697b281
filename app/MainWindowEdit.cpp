// The edit commands: undo, cut, copy, paste mode and delete in the active
// diagram window.
#include "MainWindow.h"

#include "window/DiagramWindow.h"

#include <QToolButton>

void TMainForm::EditUndo()
{
    if (TMDIChild* w = ActiveDiagramWindow())
        w->Undo();
    UpdateCommandStates();
}

void TMainForm::EditCut()
{
    if (TMDIChild* w = ActiveDiagramWindow())
        w->CutSelection();
    UpdateCommandStates();
}

void TMainForm::EditCopy()
{
    if (TMDIChild* w = ActiveDiagramWindow())
        w->CopySelection();
    UpdateCommandStates();
}

void TMainForm::EditPaste()
{
    TMDIChild* w = ActiveDiagramWindow();
    if (w && w->InPasteMode()) {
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
    if (TMDIChild* w = ActiveDiagramWindow())
        w->DeleteSelection();
    UpdateCommandStates();
}

void TMainForm::GraphCopyItemClick()
{
    // the copy of the page as a picture comes here
}
