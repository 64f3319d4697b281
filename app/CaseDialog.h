#pragma once

#include "window/DiagramHost.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Case-Block erzeugen": the number of branches of a new case (one digit,
// at least 2) and whether the last one is the otherwise branch. Created once
// and reused, so it shows the values of its last use.
class TCaseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCaseDlg(QWidget* parent = nullptr);

    // The values in the dialog; after an accepted run CaseCount is 2 to 9.
    CaseShape Shape() const;

    QLineEdit& NumBlocksEdit() const { return *numBlocksEdit_; }
    QCheckBox& HasElseBlockCheckBox() const { return *hasElseBlockCheckBox_; }
    QPushButton& OKBtn() const { return *okBtn_; }
    QPushButton& CancelBtn() const { return *cancelBtn_; }
    QPushButton& HelpBtn() const { return *helpBtn_; }

    // Closes with OK only while the field holds a number of at least 2;
    // otherwise the message, and the focus goes back into the field.
    void accept() override;

    // The help topic of the dialog.
    void HelpBtnClick();
    // Shown, the number field has the focus with its text selected.
    void setVisible(bool visible) override;

signals:
    void HelpRequested(const QString& contextString);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field's value: the message and the focus back into the field when
    // it is below 2 or empty. Whether it is acceptable.
    bool NumBlocksEditExit();

    QLineEdit* numBlocksEdit_ = nullptr;
    QCheckBox* hasElseBlockCheckBox_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    QPushButton* helpBtn_ = nullptr;
    bool complaining_ = false;
};
