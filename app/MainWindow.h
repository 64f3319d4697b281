#pragma once

#include "CommandTable.h"
#include "model/MemoryStream.h"
#include "window/DiagramHost.h"

#include <QMainWindow>
#include <map>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class TAboutBox;
class TCaseDlg;
class TCaseEditDlg;
class TEditDlg;
class TFormatBlockDlg;
class TFormatStrukDlg;
class TMDIChild;
class TPrintCancelDlg;

// The dialogs of the program, each created once at start-up, in this order
// after the main window, and shown again whenever needed.
struct TForms {
    TAboutBox* AboutBox = nullptr;
    TEditDlg* EditDlg = nullptr;
    TFormatBlockDlg* FormatBlockDlg = nullptr;
    TCaseDlg* CaseDlg = nullptr;
    TCaseEditDlg* CaseEditDlg = nullptr;
    TFormatStrukDlg* FormatStrukDlg = nullptr;
    TPrintCancelDlg* PrintCancelDlg = nullptr;
};

// The frame window: menu, speed bar with the zoom box, tool palette, status
// line with the clock, and the diagram windows in its MDI area. It owns the
// current tool, the transfer stream of cut and copied elements and the
// enabling of every command.
class TMainForm : public QMainWindow, public DiagramHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The case creation dialog that AskCaseShape shows (created after this window).
    void SetCaseDialog(TCaseDlg* dialog) { forms_.CaseDlg = dialog; }
    // Shows the frame at a size that suits the screen, centred on it.
    void ShowOnScreen();
    // The program's dialogs; the help buttons are connected to the help.
    void SetForms(const TForms& forms);
    const TForms& Forms() const { return forms_; }

    // DiagramHost
    int CurrentTool() const override { return currentTool_; }
    void LeavePasteMode() override;
    void UpdateCommandStates() override;
    MemoryStream& TransferStream() override { return transferStream_; }
    std::optional<CaseShape> AskCaseShape() override;
    void SaveDocument(TMDIChild& window) override;
    void WindowActivated(TMDIChild& window) override;
    TEditDlg* BlockTextDialog() override { return forms_.EditDlg; }
    void FormatDiagram(TMDIChild& window) override;
    void TextModeStarting(TMDIChild& window) override;
    void StorePendingText() override;
    bool TextAfterInsertion() const override;

    // Makes the tool current: its palette button down, paste mode off, every
    // diagram window's cursor the tool's.
    void SelectTool(int tool);
    // A new diagram window with this caption, shown and made the active one.
    TMDIChild& NewDiagramWindow(const QString& caption);
    // The zoom box's text becomes the active window's zoom (or, when it is no
    // zoom from 10 to 400 %, a message and the window's zoom back in the box).
    void ZoomChange();
    // A hint reached the status line: its long part is shown.
    void ShowHint(const QString& hint);
    void UpdateClock();
    void TimerSignal();
    // The program is asked to close: every diagram window's close question in
    // creation order, stopping at the first refusal. When all agree the
    // windows go without asking again and true is answered.
    bool FormClose();

    // What the rest of the program and the tests look at.
    QMdiArea& MdiArea() const { return *mdiArea_; }
    // The diagram windows in the order they were created.
    std::vector<TMDIChild*> DiagramWindows() const;
    // The active diagram window (the last one activated while the frame is in the background).
    TMDIChild* ActiveDiagramWindow() const;
    // The diagram window in text mode (at most one is), or nullptr.
    TMDIChild* TextModeWindow() const;
    QAction& CommandAction(Command id) const { return *commandActions_.at(id); }
    // A menu item's caption without the short-cut column.
    QString CommandCaption(Command id) const;
    QAction& PaletteAction(int tool) const { return *paletteActions_.at(static_cast<std::size_t>(tool)); }
    QToolButton& PasteButton() const { return *pasteButton_; }
    QComboBox& ZoomBox() const { return *zoomBox_; }
    QLabel& StatusLine() const { return *statusLine_; }
    QLabel& TimePanel() const { return *timePanel_; }
    QTimer& ClockTimer() const { return *clock_; }
    int NewFileCounter() const { return newFileCounter_; }

    // Opens each file in a window of its own; a file already open has its
    // window activated instead. A file that cannot be read gives its message
    // and no window. Returns how many files are open afterwards of those named.
    int OpenFiles(const QStringList& paths);
    // The window holding the file at this path (compared as canonical paths).
    TMDIChild* WindowOfFile(const QString& path) const;

    // The commands of the menu and the speed bar.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileCloseItemClick();
    void FilePrint();
    void FilePrintSetup();
    void FileExit();
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditDelete();
    void GraphCopyItemClick();
    void FormatStruktItemClick();
    void FormatBlockItemClick();
    void WindowTile();
    void WindowCascade();
    void WindowArrange();
    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void HelpAboutItemClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildSpeedBar();
    void BuildPalette();
    void BuildStatusLine();
    // Shows this hint in the status line while the mouse is over the widget.
    void GiveHint(QWidget* widget, const QString& hint);
    void ToolbarClick(QAction* button);
    void ZoomBoxKey();
    void SetCommandCaption(Command id, const QString& caption);
    void SetPasteIndicator(bool on);
    void SubWindowActivated(QMdiSubWindow* sub);
    // Asks for a file name (FileName proposed, in FileDir) and saves there.
    void SaveDocumentAs(TMDIChild& window);
    void SaveDocumentTo(TMDIChild& window, const QString& path);
    // The text field of the block text dialog has selected text (text mode).
    bool TextEditHasSelection() const;
    // The block text dialog's text field while the active window is in text mode.
    QPlainTextEdit* TextModeMemo() const;

    QMdiArea* mdiArea_ = nullptr;
    std::map<Command, QAction*> commandActions_;
    std::vector<QAction*> paletteActions_;
    QActionGroup* palette_ = nullptr;
    QToolButton* pasteButton_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QLabel* timePanel_ = nullptr;
    QTimer* clock_ = nullptr;
    TForms forms_;

    int currentTool_ = ToolSelect;
    int newFileCounter_ = 0;
    MemoryStream transferStream_;
    bool destroying_ = false;
    QMetaObject::Connection focusConnection_;
    // The diagram windows in creation order with their frames. A frame
    // leaves the list as the first step of its destruction.
    struct DiagramEntry {
        QMdiSubWindow* sub;
        TMDIChild* window;
    };
    std::vector<DiagramEntry> diagrams_;
    TMDIChild* WindowIn(const QMdiSubWindow* sub) const;
};
