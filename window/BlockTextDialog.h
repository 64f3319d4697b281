#pragma once

#include "FontChooser.h"
#include "model/FontRec.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TCase;
class TElement;
class TMDIChild;

// "Block beschriften": edits the text and font of the element that the
// active diagram window holds in text mode. Not modal; it stays above the
// main window, so the diagram stays visible and follows the typing: 1.2 s
// after the last key is released the text is put into the element and the
// diagram laid out and repainted.
//
// The dialog never keeps the element: every action asks the active window
// for its text element and does nothing when there is none (another window
// was activated, the element was deleted, text mode was ended elsewhere).
// Where the block text dialog (of the given outer size) first appears: beside
// the frame window, right or else left of it, where the screen's available
// area leaves room, so that it covers nothing of the diagram; else inside the
// frame near its right edge, where it covers little (the diagram starts at the
// sheet's left). Top-left corner of the dialog's outer frame.
QPoint FirstDialogPlace(const QRect& frame, const QSize& dialog, const QRect& screen);

class TEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEditDlg(QWidget* parent = nullptr);

    // The preview's delay after the last key release.
    static constexpr int PreviewDelayMs = 1200;

    // Where the dialog finds the active diagram window (set by the main window).
    std::function<TMDIChild*()> ActiveWindow;
    // Runs the case label dialog for the case; true when it ended with OK and
    // the labels were replaced.
    std::function<bool(TCase&)> EditCaseLabels;
    // The font chooser; nothing when the user cancels. Tests give their own.
    FontChooser ChooseFont = ChooseFontWithDialog;

    QPlainTextEdit* Memo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* AbfragenBtn = nullptr;
    QPushButton* FontBtn = nullptr;
    // Names the characters of the text that a document cannot keep.
    QLabel* LossLabel = nullptr;
    QTimer Timer;

    // The element's lines and font as they were when the dialog was shown.
    QStringList OriginalLines;
    FontRec SavedFont;

    // The memo's text as element lines: the characters a document cannot
    // keep become '?'; a line longer than a document keeps (255 characters)
    // is cut there; a last line break adds no empty line; an empty memo
    // gives no lines. lost receives the replaced characters, cut whether a
    // line was cut.
    static QStringList MemoLines(const QString& text, QString* lost = nullptr, bool* cut = nullptr);

    // Stops the preview and puts the memo's text into the element as OK
    // does; for a window that hands the dialog over to another.
    void StoreInto(TElement& element);

public slots:
    void FormShow();
    void FormKeyUp();
    void OKBtnClick();
    void CancelBtnClick();
    void FontBtnClick();
    void AbfragenBtnClick();
    void TimerTimer();
    void HelpBtnClick();

signals:
    void HelpRequested(const QString& contextString);
    // OK or Cancel found no element to edit (the active window is another
    // one or none): the dialog hid and touched nothing. A window that still
    // counts as editing a text with it must end text mode.
    void ClosedWithoutElement();

protected:
    void showEvent(QShowEvent* event) override;
    // Esc is the cancel button's key (a dialog's own Esc would only hide it).
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The active window while it is in text mode with an element, else nullptr.
    TMDIChild* EditingWindow() const;
    // OK and Cancel end the editing window's text mode: that window, after
    // the preview is stopped; without one the dialog only hides.
    TMDIChild* WindowToClose();
    void StoreMemoText(TElement& element);
    void ShowLoss();
    bool placed_ = false;
};
