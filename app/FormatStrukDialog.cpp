#include "FormatStrukDialog.h"
#include "platform/Questions.h"

#include "DialogButtons.h"

#include "HelpMemo.h"
#include "Measure.h"
#include "MeasureEdit.h"
#include "ZoomSpinBox.h"
#include "model/Document.h"
#include "model/StorableText.h"
#include "persist/TransferStream.h"
#include "platform/Rounding.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kOtherPage = 3;        // in front at the first showing
constexpr int kMaxMaskedValue = 9999; // 99,99 in the mask's units of the last digit

// A stored length the mask can hold: 0 up to 99,99 in the field's unit.
Coord FitToMask(Coord value, int divisor)
{
    return std::clamp<Coord>(value, 0, kMaxMaskedValue * divisor / 100);
}

void SetTypeface(QWidget* w, const QString& name)
{
    QFont f = w->font();
    f.setFamily(name);
    w->setFont(f);
}

QWidget* FinishPage(QWidget* page, QVBoxLayout* layout, const QStringList& help)
{
    layout->addStretch(1);
    layout->addWidget(MakeHelpMemo(help, page));
    return page;
}

} // namespace

TFormatStrukDlg::TFormatStrukDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Struktogramm-Format festlegen"));
    setObjectName(QStringLiteral("FormatStrukDlg"));

    Notebook = new QTabWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    Notebook->addTab(MakeTitlePage(), QStringLiteral("Titel"));
    Notebook->addTab(MakeCommentPage(), QStringLiteral("Kommentar"));
    Notebook->addTab(MakeFormatPage(), QStringLiteral("Format"));
    Notebook->addTab(MakeOtherPage(), QStringLiteral("Sonstiges"));
    Notebook->setCurrentIndex(kOtherPage);

    const DialogButtons buttons = MakeDialogButtons(this);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpBtn, &QPushButton::clicked, this, &TFormatStrukDlg::HelpBtnClick);

    LossLabel = new QLabel(this);
    LossLabel->setObjectName(QStringLiteral("LossLabel"));
    LossLabel->setWordWrap(true);
    LossLabel->hide();
    connect(TitelEdit, &QLineEdit::textChanged, this, &TFormatStrukDlg::ShowLoss);
    connect(KommMemo, &QPlainTextEdit::textChanged, this, &TFormatStrukDlg::ShowLoss);

    auto* left = new QVBoxLayout;
    left->addWidget(Notebook, 1);
    left->addWidget(LossLabel);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons.Column);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TFormatStrukDlg::MakeTitlePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("&Struktogrammtitel"), page);
    TitelEdit = new QLineEdit(page);
    TitelEdit->setObjectName(QStringLiteral("TitelEdit"));
    TitelEdit->setFixedWidth(375);
    label->setBuddy(TitelEdit);
    SelectTitelFontBtn = new QPushButton(QStringLiteral("Sch&riftart"), page);
    connect(SelectTitelFontBtn, &QPushButton::clicked, this, &TFormatStrukDlg::SelectTitelFontBtnClick);

    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(TitelEdit);
    row->addWidget(SelectTitelFontBtn);
    row->addStretch(1);
    layout->addLayout(row);
    return FinishPage(page, layout,
                      {QStringLiteral("Geben Sie den Titel des Struktogramms an und wählen Sie den Schalter "),
                       QStringLiteral("Schriftart, um das Erscheinungsbild festzulegen.")});
}

QWidget* TFormatStrukDlg::MakeCommentPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("&Kommentar"), page);
    KommMemo = new QPlainTextEdit(page);
    KommMemo->setObjectName(QStringLiteral("KommMemo"));
    KommMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    KommMemo->setTabChangesFocus(false);
    KommMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KommMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KommMemo->setFixedSize(430, 148);
    label->setBuddy(KommMemo);
    SelectKommFontBtn = new QPushButton(QStringLiteral("Sch&riftart"), page);
    connect(SelectKommFontBtn, &QPushButton::clicked, this, &TFormatStrukDlg::SelectKommFontBtnClick);

    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(KommMemo);
    row->addWidget(SelectKommFontBtn, 0, Qt::AlignTop);
    row->addStretch(1);
    layout->addLayout(row);
    return FinishPage(page, layout,
                      {QStringLiteral("Geben Sie den Kommentar zum Struktogramm an und wählen Sie Schriftart, um "),
                       QStringLiteral("das Erscheinungsbild festzulegen. Der Text erscheint unterhalb des Titels.")});
}

QWidget* TFormatStrukDlg::MakeFormatPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;

    auto* horzLabel = new QLabel(QStringLiteral("Abstand vom &linken Blattrand"), page);
    HorzPosEdit = new MeasureEdit(QStringLiteral("cm"), page);
    HorzPosEdit->setObjectName(QStringLiteral("HorzPosEdit"));
    horzLabel->setBuddy(HorzPosEdit);
    HorzZentrCheckBox = new QCheckBox(QStringLiteral("&horizontal zentriert auf Blatt"), page);
    HorzZentrCheckBox->setObjectName(QStringLiteral("HorzZentrCheckBox"));
    connect(HorzZentrCheckBox, &QCheckBox::toggled, this, &TFormatStrukDlg::HorzZentrCheckBoxClick);

    auto* vertLabel = new QLabel(QStringLiteral("Abstand vom o&beren Blattrand"), page);
    VertPosEdit = new MeasureEdit(QStringLiteral("cm"), page);
    VertPosEdit->setObjectName(QStringLiteral("VertPosEdit"));
    vertLabel->setBuddy(VertPosEdit);
    VertZentrCheckBox = new QCheckBox(QStringLiteral("&vertikal zentriert auf Blatt"), page);
    VertZentrCheckBox->setObjectName(QStringLiteral("VertZentrCheckBox"));
    connect(VertZentrCheckBox, &QCheckBox::toggled, this, &TFormatStrukDlg::VertZentrCheckBoxClick);

    auto* zoomLabel = new QLabel(QStringLiteral("ver&größern/verkleinern"), page);
    ZoomEdit = new ZoomSpinBox(page);
    ZoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    ZoomEdit->setRange(5, 400);
    ZoomEdit->setSingleStep(5);
    ZoomEdit->setValue(100);
    zoomLabel->setBuddy(ZoomEdit);

    grid->addWidget(horzLabel, 0, 0);
    grid->addWidget(HorzPosEdit, 0, 1);
    grid->addWidget(HorzZentrCheckBox, 0, 2);
    grid->addWidget(vertLabel, 1, 0);
    grid->addWidget(VertPosEdit, 1, 1);
    grid->addWidget(VertZentrCheckBox, 1, 2);
    grid->addWidget(zoomLabel, 2, 0);
    grid->addWidget(ZoomEdit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), page), 2, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    HorzPosEdit->SetMeasureText(QStringLiteral("2,00 cm"));
    VertPosEdit->SetMeasureText(QStringLiteral("2,00 cm"));
    return FinishPage(page, layout,
                      {QStringLiteral("Legen Sie die Position und Größe des Struktogramms auf dem Blatt fest. ")});
}

QWidget* TFormatStrukDlg::MakeOtherPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    FrameShowCheckBox = new QCheckBox(QStringLiteral("Äußeren Rahmen anzeigen"), page);
    FrameShowCheckBox->setObjectName(QStringLiteral("FrameShowCheckBox"));
    auto* label = new QLabel(QStringLiteral("Dicke des äußeren Rahmens"), page);
    FrameThickEdit = new MeasureEdit(QStringLiteral("mm"), page);
    FrameThickEdit->setObjectName(QStringLiteral("FrameThickEdit"));
    FrameThickEdit->SetMeasureText(QStringLiteral("0,40 mm"));
    label->setBuddy(FrameThickEdit);

    layout->addWidget(FrameShowCheckBox);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(FrameThickEdit);
    row->addStretch(1);
    layout->addLayout(row);
    return FinishPage(page, layout,
                      {QStringLiteral("Sonstige Einstellungen für das Erscheinungsbild des Struktogrammes")});
}

bool TFormatStrukDlg::Edit(TDocument& doc)
{
    Fill(doc);
    if (pf::UserQuestions().RunDialog(*this) != QDialog::Accepted)
        return false;
    Apply(doc);
    return true;
}

void TFormatStrukDlg::Fill(const TDocument& doc)
{
    TitleFontCopy = doc.TitleFont;
    TitelEdit->setText(doc.Title);
    CommentFontCopy = doc.CommentFont;
    KommMemo->clear();

    HorzZentrCheckBox->setChecked(doc.CenterHorz);
    HorzPosEdit->setEnabled(!doc.CenterHorz);
    HorzPosEdit->SetMeasureText(MeasureText(FitToMask(doc.DiagramLeft, 100), 100, QStringLiteral(" cm")));
    VertZentrCheckBox->setChecked(doc.CenterVert);
    VertPosEdit->setEnabled(!doc.CenterVert);
    VertPosEdit->SetMeasureText(MeasureText(FitToMask(doc.DiagramTop, 100), 100, QStringLiteral(" cm")));

    ZoomEdit->setValue(std::clamp(pf::RoundHalfEven(doc.Scale * 100.0), 5, 400));
    FrameThickEdit->SetMeasureText(MeasureText(FitToMask(doc.FrameWidth, 10), 10, QStringLiteral(" mm")));
    FrameShowCheckBox->setChecked(doc.FrameVisible);
    KommMemo->setPlainText(FieldText(doc.Comment));
}

void TFormatStrukDlg::Apply(TDocument& doc)
{
    TakeUndoSnapshot(doc);
    doc.CenterHorz = HorzZentrCheckBox->isChecked();
    if (!doc.CenterHorz)
        doc.DiagramLeft = ParseMeasure(HorzPosEdit->MaskedText(), 100);
    doc.CenterVert = VertZentrCheckBox->isChecked();
    if (!doc.CenterVert)
        doc.DiagramTop = ParseMeasure(VertPosEdit->MaskedText(), 100);
    doc.FrameWidth = ParseMeasure(FrameThickEdit->MaskedText(), 10);
    doc.FrameVisible = FrameShowCheckBox->isChecked();
    ZoomEdit->interpretText(); // a value typed but not yet taken over
    doc.Scale = ZoomEdit->value() / 100.0;
    doc.TitleFont = TitleFontCopy;
    doc.Title = StorableLine(TitelEdit->text());
    doc.CommentFont = CommentFontCopy;
    doc.Comment = StorableFieldLines(KommMemo->toPlainText());
    doc.Struktogramm->Layout();
}

void TFormatStrukDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormatStrukDlg::FormShow()
{
    SetTypeface(TitelEdit, TitleFontCopy.Name);
    SetTypeface(KommMemo, CommentFontCopy.Name);
}

void TFormatStrukDlg::SelectTitelFontBtnClick()
{
    const std::optional<FontRec> chosen = ChooseFont(TitleFontCopy, LargestChosenSize, this);
    if (!chosen)
        return;
    TitleFontCopy = *chosen;
    SetTypeface(TitelEdit, TitleFontCopy.Name);
}

void TFormatStrukDlg::SelectKommFontBtnClick()
{
    const std::optional<FontRec> chosen = ChooseFont(CommentFontCopy, LargestChosenSize, this);
    if (!chosen)
        return;
    CommentFontCopy = *chosen;
    SetTypeface(KommMemo, CommentFontCopy.Name);
}

void TFormatStrukDlg::ShowLoss()
{
    TextLoss loss;
    StorableLine(TitelEdit->text(), &loss);
    StorableFieldLines(KommMemo->toPlainText(), &loss);
    LossLabel->setText(TextLossMessage(loss));
    LossLabel->setVisible(!loss.IsEmpty());
}

void TFormatStrukDlg::HorzZentrCheckBoxClick() { HorzPosEdit->setEnabled(!HorzZentrCheckBox->isChecked()); }

void TFormatStrukDlg::VertZentrCheckBoxClick() { VertPosEdit->setEnabled(!VertZentrCheckBox->isChecked()); }

void TFormatStrukDlg::HelpBtnClick() { emit HelpRequested(QStringLiteral("format_strukt")); }
