#pragma once

#include "window/FontChooser.h"
#include "model/FormatRec.h"

#include <QDialog>

class ClearableRadioButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDocument;

// "Blöcke formatieren": text alignment, line widths and font of the selected
// elements, edited as one format record. A cleared alignment group, an empty
// width, size or font name leave the elements' own values. Made once and
// reused, so the notebook opens on the page shown last.
class TFormatBlockDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFormatBlockDlg(QWidget* parent = nullptr);

    // The whole command on a diagram: nothing when no element is selected;
    // otherwise the format of the first selected element is shown modally
    // and, after OK, applied to every selected element after an undo
    // snapshot, and the diagram is laid out. Returns whether the diagram was
    // changed; the caller then repaints.
    bool Edit(TDocument& doc);
    // BlockFormat := the format of the first selected element; false (and
    // BlockFormat untouched) when nothing is selected.
    bool Fill(const TDocument& doc);
    // Undo snapshot, BlockFormat applied to the selected elements, layout.
    void Apply(TDocument& doc);

    // Controls from BlockFormat; runs whenever the dialog is shown.
    void FormShow();
    // BlockFormat from the controls, then the dialog closes with OK.
    void OKBtnClick();
    void SelectFontBtnClick();
    void LeftButtonDblClick();
    void HCenterButtonDblClick();
    void RightButtonDblClick();
    void TopButtonDblClick();
    void VCenterButtonDblClick();
    void BottomButtonDblClick();
    void HelpBtnClick();

    FormatRec BlockFormat;
    FontChooser ChooseFont = ChooseFontWithDialog;

    QTabWidget* Notebook = nullptr;
    ClearableRadioButton* LeftButton = nullptr;
    ClearableRadioButton* HCenterButton = nullptr;
    ClearableRadioButton* RightButton = nullptr;
    ClearableRadioButton* TopButton = nullptr;
    ClearableRadioButton* VCenterButton = nullptr;
    ClearableRadioButton* BottomButton = nullptr;
    QButtonGroup* HorzGroup = nullptr;
    QButtonGroup* VertGroup = nullptr;
    QLineEdit* UmrandungEdit = nullptr;
    QLineEdit* BlockInhaltEdit = nullptr;
    QLineEdit* FontNameEdit = nullptr;
    QLineEdit* FontSizeEdit = nullptr;
    QCheckBox* BoldBox = nullptr;
    QCheckBox* ItalicBox = nullptr;
    QCheckBox* UnderlineBox = nullptr;
    QCheckBox* StrikeOutBox = nullptr;
    QPushButton* SelectFontBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

signals:
    void HelpRequested(const QString& contextString);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeAlignmentPage();
    QWidget* MakeLinePage();
    QWidget* MakeFontPage();
    std::uint8_t StyleFromBoxes() const;
    // The size field shows size; FieldFontSize reads it back.
    void ShowFontSize(std::int16_t size);
    std::int16_t FieldFontSize() const;
    std::int16_t sizeBehindField_ = 0;
    QString sizeFieldShown_;
    void SetStyleBoxes(std::uint8_t style);
};
