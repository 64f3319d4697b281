#include "CaseEditDialog.h"
#include "platform/Questions.h"

#include "DialogButtons.h"


#include "model/Case.h"
#include "model/ChildSequences.h"
#include "model/Sequence.h"
#include "model/StorableText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kNameColumnWidth = 100;
const QSize kGridSize(340, 201);

// The grid's cell editor, which tells the dialog every change of the text
// being typed, before the cell takes it over.
class LabelDelegate : public QStyledItemDelegate {
public:
    LabelDelegate(std::function<void(int row, const QString& text)> typed, QObject* parent)
        : QStyledItemDelegate(parent)
        , typed_(std::move(typed))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int row = index.row();
            connect(line, &QLineEdit::textChanged, line, [this, row](const QString& text) { typed_(row, text); });
        }
        return editor;
    }

private:
    std::function<void(int, const QString&)> typed_;
};

} // namespace

TCaseEditDlg::TCaseEditDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Abfrage-Ergebnisse editieren"));
    setObjectName(QStringLiteral("CaseEditDlg"));

    CaseGrid = new QTableWidget(0, 2, this);
    CaseGrid->setObjectName(QStringLiteral("CaseGrid"));
    CaseGrid->horizontalHeader()->hide();
    CaseGrid->verticalHeader()->hide();
    CaseGrid->setFixedSize(kGridSize);
    // The label column takes what the name column leaves of the visible
    // width, which the vertical scroll bar narrows when there are many
    // branches: nothing to scroll sideways.
    CaseGrid->horizontalHeader()->setStretchLastSection(true);
    CaseGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CaseGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    CaseGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    auto* delegate = new LabelDelegate(
        [this](int row, const QString& text) {
            typedRow_ = row;
            typed_ = text;
            ShowLoss();
        },
        CaseGrid);
    CaseGrid->setItemDelegateForColumn(1, delegate);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        typedRow_ = -1;
        ShowLoss();
    });
    connect(CaseGrid, &QTableWidget::itemChanged, this, &TCaseEditDlg::ShowLoss);

    InsertBtn = new QPushButton(QStringLiteral("Zweig &einfügen"), this);
    InsertBtn->setObjectName(QStringLiteral("InsertBtn"));
    InsertBtn->setAutoDefault(false);
    RemoveBtn = new QPushButton(QStringLiteral("Zweig &entfernen"), this);
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    RemoveBtn->setAutoDefault(false);
    OtherwiseBox = new QCheckBox(QStringLiteral("Sonst-Zweig"), this);
    OtherwiseBox->setObjectName(QStringLiteral("OtherwiseBox"));
    connect(InsertBtn, &QPushButton::clicked, this, &TCaseEditDlg::InsertBtnClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TCaseEditDlg::RemoveBtnClick);
    connect(OtherwiseBox, &QCheckBox::clicked, this, &TCaseEditDlg::OtherwiseBoxClick);

    LossLabel = new QLabel(this);
    LossLabel->setObjectName(QStringLiteral("LossLabel"));
    LossLabel->setWordWrap(true);
    LossLabel->setFixedWidth(kGridSize.width());
    LossLabel->hide();

    const DialogButtons buttons = MakeDialogButtons(this);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpBtn, &QPushButton::clicked, this, &TCaseEditDlg::HelpBtnClick);

    auto* branchRow = new QHBoxLayout;
    branchRow->addWidget(InsertBtn);
    branchRow->addWidget(RemoveBtn);
    branchRow->addWidget(OtherwiseBox);
    branchRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(CaseGrid);
    left->addLayout(branchRow);
    left->addWidget(LossLabel);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons.Column);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);
    setTabOrder(HelpBtn, CaseGrid);
    setTabOrder(CaseGrid, InsertBtn);
    setTabOrder(InsertBtn, RemoveBtn);
    setTabOrder(RemoveBtn, OtherwiseBox);
}

bool TCaseEditDlg::Edit(TCase& c, const std::function<void()>& beforeChange)
{
    Fill(c);
    OKBtn->setFocus();
    const bool ok = pf::UserQuestions().RunDialog(*this) == QDialog::Accepted;
    if (ok)
        Apply(c, beforeChange);
    source_ = nullptr;
    return ok;
}

void TCaseEditDlg::Fill(const TCase& c)
{
    source_ = &c;
    typedRow_ = -1;
    CaseGrid->setColumnWidth(0, kNameColumnWidth);
    CaseGrid->clearContents();
    CaseGrid->setRowCount(0);
    const int rows = static_cast<int>(c.Labels.size());
    for (int r = 0; r < rows; ++r)
        AddRow(r, r, c.Labels[r]);
    OtherwiseBox->setChecked(c.HasOtherwise);
    RenameRows();
    CaseGrid->setCurrentCell(rows > 0 ? 0 : -1, 1);
    ShowLoss();
}

void TCaseEditDlg::AddRow(int row, int origin, const QString& label)
{
    CaseGrid->insertRow(row);
    auto* name = new QTableWidgetItem;
    name->setFlags(Qt::ItemIsEnabled);
    name->setBackground(palette().button());
    name->setData(Qt::UserRole, origin);
    CaseGrid->setItem(row, 0, name);
    CaseGrid->setItem(row, 1, new QTableWidgetItem(label));
}

int TCaseEditDlg::RowOrigin(int row) const
{
    const QTableWidgetItem* name = CaseGrid->item(row, 0);
    return name ? name->data(Qt::UserRole).toInt() : -1;
}

void TCaseEditDlg::RenameRows()
{
    const int rows = CaseGrid->rowCount();
    const bool otherwise = OtherwiseBox->isChecked();
    for (int r = 0; r < rows; ++r) {
        if (QTableWidgetItem* name = CaseGrid->item(r, 0))
            name->setText(otherwise && r == rows - 1 ? QStringLiteral("Else-Zweig")
                                                     : QStringLiteral("Fall %1").arg(r + 1));
    }
    InsertBtn->setEnabled(rows < MaxBranches);
    RemoveBtn->setEnabled(rows > MinBranches);
    OtherwiseBox->setEnabled(otherwise ? rows > MinBranches : rows < MaxBranches);
}

void TCaseEditDlg::InsertBtnClick()
{
    const int rows = CaseGrid->rowCount();
    if (rows >= MaxBranches)
        return;
    const int current = CaseGrid->currentRow();
    int row = current < 0 ? rows : current + 1;
    if (OtherwiseBox->isChecked())
        row = std::min(row, rows - 1); // the otherwise branch stays last
    AddRow(row, -1, QStringLiteral("Fall %1").arg(row + 1));
    RenameRows();
    CaseGrid->setCurrentCell(row, 1);
}

bool TCaseEditDlg::RemoveRow(int row)
{
    const int origin = RowOrigin(row);
    if (source_ && origin >= 0 && static_cast<std::size_t>(origin) < source_->Branches.size()) {
        const TStruktogramm& branch = *source_->Branches[static_cast<std::size_t>(origin)];
        const bool holdsMore = branch.Count() > 1 || (branch.Count() == 1 && !branch.At(0).IsEmptyBlock());
        if (holdsMore) {
            const QString question = QStringLiteral("Der Zweig \u201E%1\u201C enthält Anweisungen. Soll er mit ihnen "
                                                    "entfernt werden?")
                                         .arg(CaseGrid->item(row, 0)->text());
            if (pf::UserQuestions().AskYesNoCancel(this, question) != pf::Answer::Yes)
                return false;
        }
    }
    CaseGrid->removeRow(row);
    return true;
}

void TCaseEditDlg::RemoveBtnClick()
{
    const int rows = CaseGrid->rowCount();
    const int row = CaseGrid->currentRow();
    if (rows <= MinBranches || row < 0)
        return;
    const bool wasOtherwise = OtherwiseBox->isChecked() && row == rows - 1;
    if (!RemoveRow(row))
        return;
    if (wasOtherwise)
        OtherwiseBox->setChecked(false);
    RenameRows();
    CaseGrid->setCurrentCell(std::min(row, CaseGrid->rowCount() - 1), 1);
    ShowLoss();
}

void TCaseEditDlg::OtherwiseBoxClick(bool checked)
{
    const int rows = CaseGrid->rowCount();
    if (checked) {
        if (rows >= MaxBranches) {
            OtherwiseBox->setChecked(false);
            return;
        }
        AddRow(rows, -1, QStringLiteral("sonst"));
        RenameRows();
        CaseGrid->setCurrentCell(rows, 1);
        return;
    }
    if (rows <= MinBranches || !RemoveRow(rows - 1)) {
        OtherwiseBox->setChecked(true);
        return;
    }
    RenameRows();
    CaseGrid->setCurrentCell(CaseGrid->rowCount() - 1, 1);
    ShowLoss();
}

QStringList TCaseEditDlg::GridLabels() const
{
    QStringList labels;
    for (int r = 0; r < CaseGrid->rowCount(); ++r) {
        const QTableWidgetItem* item = CaseGrid->item(r, 1);
        labels << (item ? item->text() : QString());
    }
    return labels;
}

void TCaseEditDlg::ShowLoss()
{
    QStringList labels = GridLabels();
    if (typedRow_ >= 0 && typedRow_ < labels.size())
        labels[typedRow_] = typed_;
    TextLoss loss;
    StorableLines(labels, &loss);
    LossLabel->setText(TextLossMessage(loss));
    LossLabel->setVisible(!loss.IsEmpty());
}

void TCaseEditDlg::Apply(TCase& c, const std::function<void()>& beforeChange)
{
    // Moving the current cell away commits an edit that is still open.
    CaseGrid->setCurrentIndex(QModelIndex());
    const int rows = CaseGrid->rowCount();
    bool same = rows == static_cast<int>(c.Branches.size()) && OtherwiseBox->isChecked() == c.HasOtherwise;
    for (int r = 0; same && r < rows; ++r)
        same = RowOrigin(r) == r;
    if (!same) {
        if (beforeChange)
            beforeChange();
        std::vector<std::unique_ptr<TStruktogramm>> branches;
        for (int r = 0; r < rows; ++r) {
            const int origin = RowOrigin(r);
            if (origin >= 0 && static_cast<std::size_t>(origin) < c.Branches.size() && c.Branches[origin])
                branches.push_back(std::move(c.Branches[static_cast<std::size_t>(origin)]));
            else
                branches.push_back(NewSequenceWithEmptyBlock(c.Left, c.Top + c.HeadHeight, c.Width, c.HeadHeight));
        }
        c.Branches = std::move(branches);
        c.CaseCount = static_cast<std::int16_t>(rows);
        c.HasOtherwise = OtherwiseBox->isChecked();
    }
    c.Labels = StorableLines(GridLabels());
}

void TCaseEditDlg::HelpBtnClick() { emit HelpRequested(QStringLiteral("case_block")); }
