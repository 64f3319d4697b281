#pragma once

#include "window/FontChooser.h"
#include "model/FontRec.h"

#include <QDialog>

class MeasureEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDocument;
class ZoomSpinBox;

// "Struktogramm-Format festlegen": the title and comment of a diagram with
// their fonts, the position of the outer frame on the sheet or its centring,
// the diagram's scale and the outer frame. Made once and reused, so the
// notebook opens on the page shown last.
class TFormatStrukDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFormatStrukDlg(QWidget* parent = nullptr);

    // The whole command on a diagram: fill, show modally and, after OK,
    // apply. Returns whether OK was chosen; the caller then repaints.
    bool Edit(TDocument& doc);
    // Copies the diagram's page settings into the dialog.
    void Fill(const TDocument& doc);
    // Writes the dialog back into the diagram after an undo snapshot and lays
    // the diagram out (which marks it modified).
    void Apply(TDocument& doc);

    // The typefaces of the title field and the comment memo follow the fonts being edited.
    void FormShow();
    void SelectTitelFontBtnClick();
    void SelectKommFontBtnClick();
    // The loss label follows the title and the comment as they are typed.
    void ShowLoss();
    void HorzZentrCheckBoxClick();
    void VertZentrCheckBoxClick();
    void HelpBtnClick();

    FontRec TitleFontCopy;
    FontRec CommentFontCopy;
    FontChooser ChooseFont = ChooseFontWithDialog;

    QTabWidget* Notebook = nullptr;
    QLineEdit* TitelEdit = nullptr;
    QPushButton* SelectTitelFontBtn = nullptr;
    QPlainTextEdit* KommMemo = nullptr;
    QPushButton* SelectKommFontBtn = nullptr;
    MeasureEdit* HorzPosEdit = nullptr;
    QCheckBox* HorzZentrCheckBox = nullptr;
    MeasureEdit* VertPosEdit = nullptr;
    QCheckBox* VertZentrCheckBox = nullptr;
    ZoomSpinBox* ZoomEdit = nullptr;
    QCheckBox* FrameShowCheckBox = nullptr;
    MeasureEdit* FrameThickEdit = nullptr;
    // Names the characters of the title and comment that a document cannot
    // keep, and lines too long for it.
    QLabel* LossLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

signals:
    void HelpRequested(const QString& contextString);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeTitlePage();
    QWidget* MakeCommentPage();
    QWidget* MakeFormatPage();
    QWidget* MakeOtherPage();
};
