#pragma once

#include <QString>
#include <optional>

class MemoryStream;
class TEditDlg;
class TMDIChild;

// Tool codes of the palette.
enum Tool : int {
    ToolSelect = 0,
    ToolText = 1,
    ToolBlock = 2,
    ToolIf = 3,
    ToolWhile = 4,
    ToolRepeat = 5,
    ToolEndlos = 6,
    ToolCase = 7,
    ToolCall = 8,
    ToolExit = 9,
};

// What the case creation dialog answered: the number of branches (2 to 9) and
// whether the last one is the otherwise branch.
struct CaseShape {
    int CaseCount = 3;
    bool HasOtherwise = true;
};

// What a diagram window needs from the frame window that holds it. The main
// window implements it; window tests give a small one of their own.
class DiagramHost {
public:
    virtual ~DiagramHost() = default;

    // The palette tool in force (a Tool code).
    virtual int CurrentTool() const = 0;
    // Ends paste mode in every diagram window (paste item caption, button up, cursors).
    virtual void LeavePasteMode() = 0;
    // Enables and disables the commands after a change of selection, undo or windows.
    virtual void UpdateCommandStates() = 0;
    // The program's one transfer stream of cut and copied elements.
    virtual MemoryStream& TransferStream() = 0;
    // Shows the case creation dialog modally; nothing when it was cancelled.
    // Never answers a count below 2.
    virtual std::optional<CaseShape> AskCaseShape() = 0;
    // Saves the window's document as the save command does (asking for a name
    // when it has none). Afterwards the document is still modified if saving
    // was cancelled or failed.
    virtual void SaveDocument(TMDIChild& window) = 0;
    // The window became the active diagram window: the zoom box shows its zoom.
    virtual void WindowActivated(TMDIChild& window) = 0;
    // The window's zoom changed by the wheel, a key or a fit: the zoom box
    // shows it if the window is the active one.
    virtual void ZoomChanged(TMDIChild& window) {}
    // The program's one block text dialog, which text mode shows and hides;
    // nothing where there is none (text mode then only keeps its state).
    virtual TEditDlg* BlockTextDialog() { return nullptr; }
    // The diagram format dialog for the window (the text tool on the title band).
    virtual void FormatDiagram(TMDIChild& window) {}
    // The window starts editing a text with the one block text dialog: any
    // other window still in text mode hands the dialog over first.
    virtual void TextModeStarting(TMDIChild& window) {}
    // The window's frame began or ceased to reach beyond its sheet.
    virtual void SheetOverflowChanged(TMDIChild& window) {}
};
