#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TCase;

// "Abfrage-Ergebnisse editieren": the branches of a case in a two-column
// grid, the branch names ("Fall 1", ..., "Else-Zweig") beside the labels,
// which the user edits. Branches can be added and removed ("Zweig einfügen",
// "Zweig entfernen", "Sonst-Zweig"), within 2 to 9 branches in all. Refilled
// completely before each use.
class TCaseEditDlg : public QDialog {
    Q_OBJECT
public:
    // The branch counts a case may have.
    static constexpr int MinBranches = 2;
    static constexpr int MaxBranches = 9;

    explicit TCaseEditDlg(QWidget* parent = nullptr);

    // Fills the grid, shows it modally and, after OK, applies it to the case.
    // Returns whether OK was chosen; the caller then lays the diagram out and
    // repaints. beforeChange runs just before the branches themselves change
    // (not for labels alone): the caller's undo snapshot.
    bool Edit(TCase& c, const std::function<void()>& beforeChange = {});
    // One row per branch of the case.
    void Fill(const TCase& c);
    // Gives the case the branches of the grid, in its order, with the labels
    // of the second column as a document keeps them (an edit still open is
    // taken over first); branches added are empty, branches removed are gone.
    void Apply(TCase& c, const std::function<void()>& beforeChange = {});
    // The loss label for the labels of the grid, with the text being typed
    // into a cell in place of that cell's.
    void ShowLoss();

    // A new empty branch after the current row (before the otherwise branch).
    void InsertBtnClick();
    // Removes the current row's branch, after asking when it holds more than
    // an empty statement.
    void RemoveBtnClick();
    // Adds an otherwise branch at the end, or removes it as RemoveBtnClick does.
    void OtherwiseBoxClick(bool checked);
    void HelpBtnClick();

    QTableWidget* CaseGrid = nullptr;
    QPushButton* InsertBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QCheckBox* OtherwiseBox = nullptr;
    // Names the characters of the labels that a document cannot keep, and
    // labels too long for it.
    QLabel* LossLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

signals:
    void HelpRequested(const QString& contextString);

private:
    QStringList GridLabels() const;
    // The case's branch a row shows; -1 for a branch added in the dialog.
    int RowOrigin(int row) const;
    void AddRow(int row, int origin, const QString& label);
    // Removes the row after asking, when its branch holds more than an empty
    // statement; whether it is gone.
    bool RemoveRow(int row);
    // Branch names of the first column and the buttons' states from the rows.
    void RenameRows();

    const TCase* source_ = nullptr;
    // The row whose label is being typed, and its text so far; -1 for none.
    int typedRow_ = -1;
    QString typed_;
};
