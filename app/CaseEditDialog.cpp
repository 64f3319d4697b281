#include "CaseEditDialog.h"
#include "platform/Questions.h"

#include "DialogButtons.h"

#include "model/Case.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kNameColumnWidth = 100;
const QSize kGridSize(340, 201);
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
    // The columns fill the grid's outer width; the few pixels of its frame
    // that they reach beyond need no scroll bar.
    CaseGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CaseGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    CaseGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    const DialogButtons buttons = MakeDialogButtons(this);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpBtn, &QPushButton::clicked, this, &TCaseEditDlg::HelpBtnClick);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(CaseGrid);
    layout->addLayout(buttons.Column);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);
    setTabOrder(HelpBtn, CaseGrid);
}

bool TCaseEditDlg::Edit(TCase& c)
{
    Fill(c);
    OKBtn->setFocus();
    if (pf::UserQuestions().RunDialog(*this) != QDialog::Accepted)
        return false;
    Apply(c);
    return true;
}

void TCaseEditDlg::Fill(const TCase& c)
{
    CaseGrid->setColumnWidth(0, kNameColumnWidth);
    CaseGrid->setColumnWidth(1, CaseGrid->width() - kNameColumnWidth);
    CaseGrid->clearContents();
    const int rows = static_cast<int>(c.Labels.size());
    CaseGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const bool otherwise = c.HasOtherwise && r == rows - 1;
        auto* name = new QTableWidgetItem(otherwise ? QStringLiteral("Else-Zweig")
                                                    : QStringLiteral("Fall %1").arg(r + 1));
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(palette().button());
        CaseGrid->setItem(r, 0, name);
        CaseGrid->setItem(r, 1, new QTableWidgetItem(c.Labels[r]));
    }
    CaseGrid->setCurrentCell(rows > 0 ? 0 : -1, 1);
}

void TCaseEditDlg::Apply(TCase& c)
{
    // Moving the current cell away commits an edit that is still open.
    CaseGrid->setCurrentIndex(QModelIndex());
    QStringList labels;
    for (int r = 0; r < CaseGrid->rowCount(); ++r) {
        const QTableWidgetItem* item = CaseGrid->item(r, 1);
        labels << (item ? item->text() : QString());
    }
    c.Labels = labels;
}

void TCaseEditDlg::HelpBtnClick() { emit HelpRequested(QStringLiteral("case_block")); }
