#pragma once

#include <QKeySequence>
#include <QString>
#include <optional>
#include <vector>

class TMainForm;

// Every command of the main window's menu.
enum class Command {
    FileNew,
    FileOpen,
    FileExamples,
    FileImport,
    FileSave,
    FileSaveAs,
    FileClose,
    FilePrint,
    FilePreview,
    FileExport,
    FilePrintSetup,
    FileExit,
    EditUndo,
    EditRedo,
    EditCut,
    EditCopy,
    EditPaste,
    EditDelete,
    EditSelectAll,
    GraphCopy,
    EditCopySelectionPicture,
    FormatStrukt,
    FormatBlock,
    FormatFitPage,
    FormatOperatorSymbols,
    WindowTile,
    WindowCascade,
    WindowArrange,
    HelpContents,
    HelpSearch,
    HelpHowToUse,
    HelpAbout,
};

// The state that enables a command (UpdateCommandStates computes each).
enum class Enabling {
    Always,
    HasWindows,   // at least one diagram window
    CanUndo,      // the active window has a step to undo
    CanRedo,      // the active window has an undone step to redo
    CanCutCopy,   // something to cut or copy in the active window
    CanPaste,     // something to paste into the active window
    HasSelection, // the active window has selected elements
};

enum class Menu { File, Edit, Format, Window, Help };

// One menu item.
struct CommandRow {
    Command Id;
    Menu InMenu;
    bool SeparatorBefore;
    const char* Name;    // object name of the item ("FileNewItem")
    const char* Caption; // with its accelerator mark
    const char* Hint;    // for the status line; empty: none
    QKeySequence Key;
    const char* KeyText; // the short-cut as the menu shows it
    Enabling EnabledBy;
    void (TMainForm::*Handler)();
    QKeySequence AlsoKey = {}; // a second short-cut, not shown in the menu
    // A checkable item whose state is this setting of the program (off until
    // set); the handler runs after each change. nullptr: a plain command.
    const char* Setting = nullptr;
};

// The settings behind checkable items.
inline constexpr char SettingOperatorSymbols[] = "Ansicht/OperatorenAlsZeichen";

// The menu items in menu order.
const std::vector<CommandRow>& CommandTable();
const CommandRow& RowOf(Command id);
QString MenuCaption(Menu menu);

// The speed bar along the top, left to right.
enum class SpeedKind {
    Button,  // runs its command
    Toggle,  // runs its command and stays down while the command's mode is on
    ZoomBox, // the editable zoom box
};

struct SpeedBarRow {
    const char* Name;
    const char* Hint; // "Neu|": tooltip before the bar, nothing for the status line
    SpeedKind Kind;
    std::optional<Command> Runs;
    const char* Icon; // resource name under ":/icons/"
    bool SeparatorBefore;
};

const std::vector<SpeedBarRow>& SpeedBarTable();

// The tool palette along the left edge; a row's index is its tool code.
struct PaletteRow {
    const char* Name;
    const char* Hint;
    const char* Icon;
};

const std::vector<PaletteRow>& PaletteTable();

// A hint's short part, before the first "|": the tooltip.
QString HintShortPart(const QString& hint);
// A hint's long part, after the first "|" (the whole hint without one): the status line.
QString HintLongPart(const QString& hint);
