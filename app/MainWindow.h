#pragma once

#include "CommandTable.h"
#include "RecentFiles.h"
#include "model/MemoryStream.h"
#include "window/DiagramHost.h"

#include <QByteArray>
#include <QDateTime>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
struct ExportResult;
struct PageImages;
class RecoveryStore;
struct RecoveredCopy;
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

// The export dialog's formats: every format of the export but the document file.
QString MenuExportFilter();

// How often recovery copies are written: QUELBRIX_AUTOSAVE_SECONDS, or a minute.
int AutosaveIntervalSeconds();

// The status line's note on a diagram that reaches beyond its sheet.
QString SheetOverflowMessage();
// The question "Drucken" asks about such a diagram: Ja fits it first, Nein prints it cut.
QString PrintOverflowQuestion();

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

    // Keeps recovery copies of unsaved diagrams in folder (every
    // AutosaveIntervalSeconds()); false if the folder cannot be used.
    bool EnableRecovery(const QString& folder);
    // Offers the copies a program that did not end properly left behind.
    void OfferRecovery();
    // The program's start: the copies first, then the files named on the
    // command line, so that a file both restored and named opens once.
    void OpenAtStart(const QStringList& files);
    // Writes a copy of every diagram with changes not yet in its copy.
    void WriteRecoveryCopies();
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
    void ZoomChanged(TMDIChild& window) override;
    TEditDlg* BlockTextDialog() override { return forms_.EditDlg; }
    void FormatDiagram(TMDIChild& window) override;
    void TextModeStarting(TMDIChild& window) override;
    void StorePendingText() override;
    bool TextAfterInsertion() const override;
    void SheetOverflowChanged(TMDIChild& window) override;

    // Makes the tool current: its palette button down, paste mode off, every
    // diagram window's cursor the tool's.
    void SelectTool(int tool);
    // A new diagram window with this caption, shown and made the active one.
    TMDIChild& NewDiagramWindow(const QString& caption);
    // The zoom box's text becomes the active window's zoom (or, when it is no
    // zoom from 10 to 400 %, a message and the window's zoom back in the box).
    void ZoomChange();
    // A hint reached the status line: its long part is shown.
    // Shows a command's hint in the status line; with none, what the status
    // line says at rest (the active diagram's overflow of its sheet).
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
    // and no window. A Python program or another editor's diagram (by its
    // extension) opens as new unsaved diagrams named after the file, with a
    // note of what the import could only approximate. Returns how many files
    // are open afterwards of those named.
    int OpenFiles(const QStringList& paths);
    // The window holding the file at this path (compared as canonical paths).
    TMDIChild* WindowOfFile(const QString& path) const;

    // The files last opened or saved, as "Datei" lists them.
    const RecentFiles& Recent() const { return recent_; }
    // The entries of the recent files in "Datei", "&1 name" and so on.
    std::vector<QAction*> RecentFileActions() const;
    // A recent file chosen: it opens (or its window comes to the front); a
    // file that is gone is named in a message and leaves the list.
    void OpenRecentFile(const QString& path);
    // The entries of the open diagram windows in "Fenster", the active one checked.
    std::vector<QAction*> WindowListActions() const;

    // The commands of the menu and the speed bar.
    void FileNew();
    void FileOpen();
    void FileExamples();
    // Diagrams from Python programs, each in a new unsaved window.
    void FileImport();
    void FileSave();
    void FileSaveAs();
    void FileCloseItemClick();
    void FilePrint();
    void FilePrintSetup();
    void FileExport();
    void FilePreview();
    void FileExit();
    void EditUndo();
    void EditRedo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditDelete();
    void EditSelectAll();
    void GraphCopyItemClick();
    void EditCopySelectionPicture();
    void FormatStruktItemClick();
    void FormatBlockItemClick();
    void FormatFitPage();
    void FormatOperatorSymbols();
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
    // Recovery copies (see MainWindowRecovery.cpp).
    int RecoveryKeyOf(TMDIChild& window);
    void DropRecoveryCopy(TMDIChild& window);
    void DropAllRecoveryCopies();
    void RestoreCopy(const RecoveredCopy& copy);
    bool MayOverwriteRestoredFile(TMDIChild& window, const QString& path);

    // Puts the SVG and PNG render makes of the active window on the clipboard.
    void CopyPicture(const std::function<ExportResult(TMDIChild&, PageImages&)>& render);

    QString RestingStatus() const;
    // Sets the window's diagram to the largest scale that fits its sheet, as one undo step.
    void FitToSheet(TMDIChild& window);
    void RefreshRestingStatus();
    // The diagrams read from a Python program or another editor's file, each
    // in a new window; false when the file could not be read.
    bool OpenImported(const QString& path);
    void BuildMenus();
    // The path goes to the front of the recent files, kept in the settings.
    void NoteRecentFile(const QString& path);
    void UpdateRecentFileMenu();
    void UpdateWindowList();
    void BuildSpeedBar();
    void BuildPalette();
    void BuildStatusLine();
    // Shows this hint in the status line while the mouse is over the widget.
    void GiveHint(QWidget* widget, const QString& hint);
    void ToolbarClick(QAction* button);
    void ZoomBoxKey();
    // An entry of the zoom box's list was chosen: a percentage, or a fit.
    void ZoomBoxChosen(int index);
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
    QMenu* fileMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    RecentFiles recent_;
    QAction* recentSeparator_ = nullptr; // above the recent files, shown with them
    std::vector<QAction*> recentActions_;
    QAction* windowSeparator_ = nullptr; // above the window list, shown with it
    std::vector<QAction*> windowActions_;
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
    std::unique_ptr<RecoveryStore> recovery_;
    QTimer* autosave_ = nullptr;
    int lastRecoveryKey_ = 0;
    std::map<const QObject*, int> recoveryKeys_;
    std::map<int, QByteArray> lastCopies_;       // what each window's copy holds
    std::map<const QObject*, QDateTime> restoredStamps_; // restored windows: their file's time in the copy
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
