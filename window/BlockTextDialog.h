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
class TDocument;
class TElement;
class TMDIChild;

// "Block beschriften": edits the text and font of the element that a
// diagram window holds in text mode (at most one window is, and it need not
// be the active one). Not modal; it stays above the main window, so the
// diagram stays visible and follows the typing: 1.2 s after the last key is
// released the text is put into the element and the diagram laid out and
// repainted.
//
// The dialog never keeps the element: every action asks for the window in
// text mode and its text element and does nothing when there is none (the
// element was deleted, text mode was ended elsewhere).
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

    // Where the dialog finds the diagram window in text mode (set by the main window).
    std::function<TMDIChild*()> EditedWindow;
    // Runs the case label dialog for the case of the document; true when it
    // ended with OK and the labels (and branches) were replaced.
    std::function<bool(TCase&, TDocument&)> EditCaseLabels;
    // The font chooser; nothing when the user cancels. Tests give their own.
    FontChooser ChooseFont = ChooseFontWithDialog;

    QPlainTextEdit* Memo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* AbfragenBtn = nullptr;
    QPushButton* FontBtn = nullptr;
    // Names, while the text is typed, the characters a document cannot keep
    // and says when lines are too long for it.
    QLabel* LossLabel = nullptr;
    QTimer Timer;

    // The element's lines and font as they were when the dialog was shown.
    QStringList OriginalLines;
    FontRec SavedFont;

    // Stops the preview and puts the memo's text into the element as OK
    // does; for a window that hands the dialog over to another.
    void StoreInto(TElement& element);
    // What was typed and is not yet in the element (the preview still due)
    // goes there now, laid out and repainted, and text mode goes on: before
    // anything else acts on a document. Nothing happens when the element
    // already holds the memo's text.
    void StorePendingText();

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
    // The window in text mode with an element, else nullptr.
    TMDIChild* EditingWindow() const;
    // OK and Cancel end the editing window's text mode (whichever window is
    // the active one): that window, after the preview is stopped; without
    // one the dialog only hides.
    TMDIChild* WindowToClose();
    void StoreMemoText(TElement& element);
    void ShowLoss();
    bool placed_ = false;
};
