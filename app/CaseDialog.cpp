#include "CaseDialog.h"

#include "platform/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int MinCaseCount = 2;

QString TooFewBranchesMessage()
{
    return QString::fromUtf8("Eine Case-Anweisung muß mindestens\n2 Fälle behandeln !");
}

} // namespace

TCaseDlg::TCaseDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Case-Block erzeugen"));
    setModal(true);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);

    auto* label = new QLabel(QStringLiteral("Anzahl der Verzweigungen"), bevel);
    label->setObjectName(QStringLiteral("Label1"));
    numBlocksEdit_ = new QLineEdit(bevel);
    numBlocksEdit_->setObjectName(QStringLiteral("NumBlocksEdit"));
    numBlocksEdit_->setInputMask(QStringLiteral("0"));
    numBlocksEdit_->setText(QStringLiteral("3"));
    QFont bold = numBlocksEdit_->font();
    bold.setBold(true);
    numBlocksEdit_->setFont(bold);
    numBlocksEdit_->setMaximumWidth(numBlocksEdit_->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 16);
    numBlocksEdit_->installEventFilter(this);
    label->setBuddy(numBlocksEdit_);

    hasElseBlockCheckBox_ = new QCheckBox(QStringLiteral("mit Else-Zweig"), bevel);
    hasElseBlockCheckBox_->setObjectName(QStringLiteral("HasElseBlockCheckBox"));
    hasElseBlockCheckBox_->setChecked(true);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(label);
    numberRow->addWidget(numBlocksEdit_);
    numberRow->addStretch();
    auto* bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->addLayout(numberRow);
    bevelLayout->addWidget(hasElseBlockCheckBox_);

    okBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(QStringLiteral("&Abbruch"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    helpBtn_ = new QPushButton(QStringLiteral("&Hilfe"), this);
    helpBtn_->setObjectName(QStringLiteral("HelpBtn"));
    helpBtn_->setAutoDefault(false);
    cancelBtn_->setAutoDefault(false);
    connect(okBtn_, &QPushButton::clicked, this, &TCaseDlg::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &TCaseDlg::reject);
    connect(helpBtn_, &QPushButton::clicked, this, &TCaseDlg::HelpBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    buttons->addWidget(helpBtn_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bevel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A click on a button or the check box leaves the focus where it is: a
    // message box opened while a mouse button is down would leave that
    // control half pressed. Leaving the field is a matter of the keyboard.
    for (QWidget* w : std::initializer_list<QWidget*>{okBtn_, cancelBtn_, helpBtn_, hasElseBlockCheckBox_})
        w->setFocusPolicy(Qt::TabFocus);

    setTabOrder(okBtn_, cancelBtn_);
    setTabOrder(cancelBtn_, helpBtn_);
    setTabOrder(helpBtn_, numBlocksEdit_);
    setTabOrder(numBlocksEdit_, hasElseBlockCheckBox_);
}

CaseShape TCaseDlg::Shape() const
{
    CaseShape shape;
    shape.CaseCount = numBlocksEdit_->text().toInt(); // empty: 0
    shape.HasOtherwise = hasElseBlockCheckBox_->isChecked();
    return shape;
}

void TCaseDlg::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // The number is what one comes for: typing replaces it at once, and
    // Return takes it. (After the dialog's own showing, whose focus event
    // puts a masked field's cursor before the text.)
    if (visible) {
        numBlocksEdit_->setFocus(Qt::OtherFocusReason);
        numBlocksEdit_->selectAll();
    }
}

bool TCaseDlg::NumBlocksEditExit()
{
    if (Shape().CaseCount >= MinCaseCount)
        return true;
    if (!complaining_) {
        complaining_ = true; // the message box takes the focus from the field
        pf::UserQuestions().ShowError(this, TooFewBranchesMessage());
        complaining_ = false;
    }
    numBlocksEdit_->setFocus(Qt::OtherFocusReason);
    numBlocksEdit_->selectAll();
    return false;
}

bool TCaseDlg::eventFilter(QObject* watched, QEvent* event)
{
    // However the field gets the focus (but by a click into it), its number
    // is selected, after the field's own handling has placed the cursor.
    if (watched == numBlocksEdit_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        QMetaObject::invokeMethod(numBlocksEdit_, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (watched == numBlocksEdit_ && event->type() == QEvent::FocusOut && !complaining_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for another control of this dialog counts; the dialog losing
        // the focus to another window or a popup does not. Going to "OK"
        // (its short-cut) leaves the check to accept; going to "Abbruch"
        // takes no value at all.
        const bool toAnotherControl = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        const QWidget* next = QApplication::focusWidget();
        if (toAnotherControl && next != okBtn_ && next != cancelBtn_ && isVisible())
            NumBlocksEditExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TCaseDlg::accept()
{
    if (NumBlocksEditExit())
        QDialog::accept();
}

void TCaseDlg::HelpBtnClick() { emit HelpRequested(QStringLiteral("case_block")); }
