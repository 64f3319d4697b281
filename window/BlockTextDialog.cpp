#include "BlockTextDialog.h"

#include "DiagramWindow.h"
#include "model/Case.h"
#include "model/Element.h"
#include "model/Sequence.h"
#include "model/StorableText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* MakeButton(const QString& caption, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* b = new QPushButton(parent->style()->standardIcon(icon), caption, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TEditDlg::TEditDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Block beschriften"));
    setModal(false);

    Memo = new QPlainTextEdit(this);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setTabChangesFocus(false);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setMinimumSize(346, 198);
    Memo->installEventFilter(this);
    connect(Memo, &QPlainTextEdit::textChanged, this, &TEditDlg::ShowLoss);

    LossLabel = new QLabel(this);
    LossLabel->setWordWrap(true);
    LossLabel->hide();

    OKBtn = MakeButton(QStringLiteral("&Schließen"), QStyle::SP_DialogOkButton, this);
    CancelBtn = MakeButton(QStringLiteral("&Abbruch"), QStyle::SP_DialogCancelButton, this);
    HelpBtn = MakeButton(QStringLiteral("&Hilfe"), QStyle::SP_DialogHelpButton, this);
    AbfragenBtn = MakeButton(QStringLiteral("Ab&fragen"), QStyle::SP_FileDialogDetailedView, this);
    FontBtn = MakeButton(QStringLiteral("Sch&rift"), QStyle::SP_FileDialogContentsView, this);
    connect(OKBtn, &QPushButton::clicked, this, &TEditDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TEditDlg::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TEditDlg::HelpBtnClick);
    connect(AbfragenBtn, &QPushButton::clicked, this, &TEditDlg::AbfragenBtnClick);
    connect(FontBtn, &QPushButton::clicked, this, &TEditDlg::FontBtnClick);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    buttons->addSpacing(10);
    buttons->addWidget(AbfragenBtn);
    buttons->addWidget(FontBtn);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(Memo, 1);
    left->addWidget(LossLabel);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    Timer.setInterval(PreviewDelayMs);
    Timer.setSingleShot(true);
    connect(&Timer, &QTimer::timeout, this, &TEditDlg::TimerTimer);

}

QPoint FirstDialogPlace(const QRect& frame, const QSize& dialog, const QRect& screen)
{
    constexpr int kGap = 8;
    constexpr int kInset = 24;
    constexpr int kDrop = 120;
    const int top = screen.isValid()
        ? std::clamp(frame.top() + kDrop, screen.top(), std::max(screen.top(), screen.bottom() + 1 - dialog.height()))
        : frame.top() + kDrop;
    if (screen.isValid()) {
        if (screen.right() - frame.right() >= dialog.width() + kGap)
            return QPoint(frame.right() + 1 + kGap, top);
        if (frame.left() - screen.left() >= dialog.width() + kGap)
            return QPoint(frame.left() - kGap - dialog.width(), top);
    }
    return QPoint(std::max(frame.left(), frame.right() + 1 - dialog.width() - kInset), frame.top() + kDrop);
}

TMDIChild* TEditDlg::EditingWindow() const
{
    TMDIChild* w = EditedWindow ? EditedWindow() : nullptr;
    return w && w->TextMode && w->TextElement ? w : nullptr;
}

void TEditDlg::showEvent(QShowEvent* event)
{
    // The first time near the main window's right edge, where it covers
    // little of the diagram (which starts at the sheet's left); afterwards
    // wherever the user put it.
    if (!placed_ && parentWidget()) {
        const QWidget* main = parentWidget()->window();
        const QScreen* screen = main->screen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        // The outer frame is not known before the first show; the title bar
        // and borders are about the same as the main window's.
        const QSize decoration = main->frameGeometry().size() - main->geometry().size();
        const QPoint outer = FirstDialogPlace(main->frameGeometry(), size() + decoration, available);
        move(outer);
        placed_ = true;
    }
    QDialog::showEvent(event);
    // Only when the dialog is shown, not when the window system shows it
    // again (back from minimised, another desktop): that would put the
    // element's text back over what is being typed.
    if (!event->spontaneous())
        FormShow();
}

void TEditDlg::FormShow()
{
    Memo->setFocus();
    Timer.stop();
    TMDIChild* w = EditingWindow();
    TElement* element = w ? w->TextElement : nullptr;
    AbfragenBtn->setVisible(element && element->Kind() == ElementKind::Case);
    Memo->clear();
    OriginalLines.clear();
    LossLabel->hide();
    if (!element)
        return;
    SavedFont = element->Font;
    Memo->setFont(FontRecToQFont(element->Font));
    OriginalLines = element->Lines;
    Memo->setPlainText(FieldText(element->Lines));
    Memo->moveCursor(QTextCursor::End);
}

void TEditDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        CancelBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The release of the key that closed the dialog (Esc, Alt+S) asks for no
    // preview any more.
    if (watched == Memo && event->type() == QEvent::KeyRelease && isVisible())
        FormKeyUp();
    return QDialog::eventFilter(watched, event);
}

void TEditDlg::FormKeyUp() { Timer.start(); }

void TEditDlg::StoreMemoText(TElement& element)
{
    element.Lines = StorableFieldLines(Memo->toPlainText());
}

void TEditDlg::StoreInto(TElement& element)
{
    Timer.stop();
    StoreMemoText(element);
}

void TEditDlg::StorePendingText()
{
    Timer.stop();
    TMDIChild* w = EditingWindow();
    if (!w || StorableFieldLines(Memo->toPlainText()) == w->TextElement->Lines)
        return;
    StoreMemoText(*w->TextElement);
    w->Struktogramm().Layout();
    w->viewport()->repaint();
}

void TEditDlg::ShowLoss()
{
    TextLoss loss;
    StorableFieldLines(Memo->toPlainText(), &loss);
    LossLabel->setText(TextLossMessage(loss));
    LossLabel->setVisible(!loss.IsEmpty());
}

void TEditDlg::TimerTimer()
{
    Timer.stop();
    TMDIChild* w = EditingWindow();
    if (!w)
        return;
    StoreMemoText(*w->TextElement);
    w->Struktogramm().Layout();
    w->viewport()->repaint();
}

TMDIChild* TEditDlg::WindowToClose()
{
    Timer.stop();
    TMDIChild* w = EditingWindow();
    if (!w) {
        hide();
        emit ClosedWithoutElement();
    }
    return w;
}

void TEditDlg::OKBtnClick()
{
    TMDIChild* w = WindowToClose();
    if (!w)
        return;
    StoreMemoText(*w->TextElement);
    w->SetTextMode(false);
    w->viewport()->repaint();
}

void TEditDlg::CancelBtnClick()
{
    TMDIChild* w = WindowToClose();
    if (!w)
        return;
    w->TextElement->SetFont(SavedFont);
    w->TextElement->Lines = OriginalLines;
    w->SetTextMode(false);
    w->viewport()->repaint();
}

void TEditDlg::FontBtnClick()
{
    if (!ChooseFont)
        return;
    TMDIChild* w = EditingWindow();
    if (!w)
        return;
    const std::optional<FontRec> chosen = ChooseFont(w->TextElement->Font, LargestChosenSize, this);
    // The chooser is modal: the window may have lost the element meanwhile.
    w = EditingWindow();
    if (!chosen || !w)
        return;
    Memo->setFont(FontRecToQFont(*chosen));
    w->TextElement->SetFont(*chosen);
    w->Struktogramm().Layout();
    w->viewport()->repaint();
}

void TEditDlg::AbfragenBtnClick()
{
    TMDIChild* w = EditingWindow();
    if (!w || w->TextElement->Kind() != ElementKind::Case || !EditCaseLabels)
        return;
    if (EditCaseLabels(static_cast<TCase&>(*w->TextElement), w->Document())) {
        // The label dialog is modal: the window may have lost the element meanwhile.
        if (TMDIChild* still = EditingWindow()) {
            still->Struktogramm().Layout();
            still->viewport()->repaint();
        }
    }
}

void TEditDlg::HelpBtnClick() { emit HelpRequested(QStringLiteral("text_eingeben")); }
