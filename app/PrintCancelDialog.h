#pragma once

#include <QDialog>

class QLabel;
class QPrinter;
class TMDIChild;

// "Drucke...": shows which file goes to which printer while the page is
// printed. The printing runs inside the dialog's modal loop, started once the
// dialog is on screen. Created once and reused.
class TPrintCancelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrintCancelDlg(QWidget* parent = nullptr);

    // Prints w's diagram on one page of the printer, showing the dialog
    // modally meanwhile. Returns true when the job was ended, false when it
    // was cancelled or the printer refused it.
    bool Print(TMDIChild& w, QPrinter& printer);

    // True while a page is being printed; the cancel request clears it.
    bool Printing = false;

    QLabel* FileNameLabel = nullptr;
    QLabel* PrnNameLabel = nullptr;

public slots:
    // The cancel request: the job is aborted instead of ended.
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void PrintRoutine();

    TMDIChild* window_ = nullptr;
    QPrinter* printer_ = nullptr;
    bool ended_ = false;
};
