#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class TCase;

// "Abfrage-Ergebnisse editieren": the branches of a case in a two-column
// grid, the branch names ("Fall 1", ..., "Else-Zweig") beside the labels,
// which the user edits. Refilled completely before each use.
class TCaseEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCaseEditDlg(QWidget* parent = nullptr);

    // Fills the grid, shows it modally and, after OK, gives the case the
    // labels of the grid. Returns whether OK was chosen; the caller then lays
    // the diagram out and repaints.
    bool Edit(TCase& c);
    // One row per label of the case.
    void Fill(const TCase& c);
    // The case's labels := the second column of every row, exactly as typed
    // (an edit still open is taken over first).
    void Apply(TCase& c);
    void HelpBtnClick();

    QTableWidget* CaseGrid = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

signals:
    void HelpRequested(const QString& contextString);
};
