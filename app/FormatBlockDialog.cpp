#include "FormatBlockDialog.h"
#include "platform/Questions.h"

#include "DialogButtons.h"

#include "ClearableRadioButton.h"
#include "FieldWidth.h"
#include "HelpMemo.h"
#include "Measure.h"
#include "TextSampleBox.h"
#include "model/Document.h"
#include "persist/TransferStream.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kFontPage = 2; // in front at the first showing
constexpr int kLargestFieldSize = 99; // what the two digits of the size field hold
const QSize kHorzSampleSize(90, 28);
const QSize kVertSampleSize(60, 60);

QLineEdit* MakeLineWidthEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask(QStringLiteral("9,9 \\m\\m; "));
    FitFieldWidth(*edit, QStringLiteral("0,0 mm"));
    return edit;
}

QCheckBox* MakeStyleBox(const QString& name, const QString& caption, void (QFont::*setStyle)(bool), QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    QFont f = box->font();
    (f.*setStyle)(true);
    box->setFont(f);
    return box;
}

QWidget* FinishPage(QWidget* page, QVBoxLayout* layout, const QStringList& help)
{
    layout->addStretch(1);
    layout->addWidget(MakeHelpMemo(help, page));
    return page;
}

void Select(ClearableRadioButton* button) { button->setChecked(true); }

// Selects the button for value 1, 2 or 3; clears the group for any other value.
void SetAlignment(std::uint8_t value, ClearableRadioButton* one, ClearableRadioButton* two,
                  ClearableRadioButton* three)
{
    switch (value) {
    case 1: Select(one); break;
    case 2: Select(two); break;
    case 3: Select(three); break;
    default:
        for (auto* b : {one, two, three})
            b->Clear();
    }
}

std::uint8_t Alignment(const ClearableRadioButton* one, const ClearableRadioButton* two,
                       const ClearableRadioButton* three)
{
    if (one->isChecked())
        return 1;
    if (two->isChecked())
        return 2;
    if (three->isChecked())
        return 3;
    return 0;
}

} // namespace

TFormatBlockDlg::TFormatBlockDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Blöcke formatieren"));
    setObjectName(QStringLiteral("FormatBlockDlg"));

    Notebook = new QTabWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    Notebook->addTab(MakeAlignmentPage(), QStringLiteral("Ausrichtung"));
    Notebook->addTab(MakeLinePage(), QStringLiteral("Linien"));
    Notebook->addTab(MakeFontPage(), QStringLiteral("Schriftart"));
    Notebook->setCurrentIndex(kFontPage);

    const DialogButtons buttons = MakeDialogButtons(this);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;
    connect(OKBtn, &QPushButton::clicked, this, &TFormatBlockDlg::OKBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TFormatBlockDlg::HelpBtnClick);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Notebook, 1);
    layout->addLayout(buttons.Column);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TFormatBlockDlg::MakeAlignmentPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* horz = new QGroupBox(QStringLiteral("&horizontal"), page);
    auto* horzGrid = new QGridLayout(horz);
    LeftButton = new ClearableRadioButton(QStringLiteral("&links"), horz);
    HCenterButton = new ClearableRadioButton(QStringLiteral("&zentriert"), horz);
    RightButton = new ClearableRadioButton(QStringLiteral("&rechts"), horz);
    HorzGroup = new QButtonGroup(this);
    const Qt::Alignment horzSamples[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    int row = 0;
    for (auto* b : {LeftButton, HCenterButton, RightButton}) {
        HorzGroup->addButton(b);
        horzGrid->addWidget(b, row, 0);
        horzGrid->addWidget(new TextSampleBox(horzSamples[row] | Qt::AlignVCenter, kHorzSampleSize, horz), row, 1);
        ++row;
    }

    auto* vert = new QGroupBox(QStringLiteral("&vertikal"), page);
    auto* vertGrid = new QGridLayout(vert);
    TopButton = new ClearableRadioButton(QStringLiteral("o&ben"), vert);
    VCenterButton = new ClearableRadioButton(QStringLiteral("z&entriert"), vert);
    BottomButton = new ClearableRadioButton(QStringLiteral("&unten"), vert);
    VertGroup = new QButtonGroup(this);
    const Qt::Alignment vertSamples[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    int column = 0;
    for (auto* b : {TopButton, VCenterButton, BottomButton}) {
        VertGroup->addButton(b);
        vertGrid->addWidget(b, 0, column);
        vertGrid->addWidget(new TextSampleBox(vertSamples[column] | Qt::AlignHCenter, kVertSampleSize, vert), 1,
                            column);
        ++column;
    }

    LeftButton->setObjectName(QStringLiteral("LeftButton"));
    HCenterButton->setObjectName(QStringLiteral("HCenterButton"));
    RightButton->setObjectName(QStringLiteral("RightButton"));
    TopButton->setObjectName(QStringLiteral("TopButton"));
    VCenterButton->setObjectName(QStringLiteral("VCenterButton"));
    BottomButton->setObjectName(QStringLiteral("BottomButton"));
    connect(LeftButton, &ClearableRadioButton::DoubleClicked, this, &TFormatBlockDlg::LeftButtonDblClick);
    connect(HCenterButton, &ClearableRadioButton::DoubleClicked, this, &TFormatBlockDlg::HCenterButtonDblClick);
    connect(RightButton, &ClearableRadioButton::DoubleClicked, this, &TFormatBlockDlg::RightButtonDblClick);
    connect(TopButton, &ClearableRadioButton::DoubleClicked, this, &TFormatBlockDlg::TopButtonDblClick);
    connect(VCenterButton, &ClearableRadioButton::DoubleClicked, this, &TFormatBlockDlg::VCenterButtonDblClick);
    connect(BottomButton, &ClearableRadioButton::DoubleClicked, this, &TFormatBlockDlg::BottomButtonDblClick);

    auto* groups = new QHBoxLayout;
    groups->addWidget(horz);
    groups->addWidget(vert);
    layout->addLayout(groups);
    return FinishPage(page, layout,
                      {QStringLiteral("Geben Sie die Ausrichtung des Textes innerhalb des Blockes an. Klicken Sie "
                                      "zweimal "),
                       QStringLiteral("auf einen Schalter, um die aktuelle Wahl zu löschen.")});
}

QWidget* TFormatBlockDlg::MakeLinePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto makeGroup = [page](const QString& title, QLineEdit* edit) {
        auto* group = new QGroupBox(title, page);
        auto* row = new QHBoxLayout(group);
        auto* label = new QLabel(QStringLiteral("Linienstärke"), group);
        label->setBuddy(edit);
        edit->setParent(group);
        row->addWidget(label);
        row->addWidget(edit);
        row->addStretch(1);
        return group;
    };
    UmrandungEdit = MakeLineWidthEdit(QStringLiteral("UmrandungEdit"), page);
    BlockInhaltEdit = MakeLineWidthEdit(QStringLiteral("BlockInhaltEdit"), page);
    auto* groups = new QHBoxLayout;
    groups->addWidget(makeGroup(QStringLiteral("&Umrandung"), UmrandungEdit));
    groups->addWidget(makeGroup(QStringLiteral("&Blockinhalt"), BlockInhaltEdit));
    layout->addLayout(groups);
    return FinishPage(page, layout,
                      {QStringLiteral("Geben Sie die gewünschte Linienstärke für den Rand und Inhalt des Blockes "
                                      "an.")});
}

QWidget* TFormatBlockDlg::MakeFontPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* fontGroup = new QGroupBox(QStringLiteral("Sch&riftart"), page);
    auto* fontGrid = new QGridLayout(fontGroup);
    auto* nameLabel = new QLabel(QStringLiteral("&Name"), fontGroup);
    FontNameEdit = new QLineEdit(QStringLiteral("Arial"), fontGroup);
    FontNameEdit->setObjectName(QStringLiteral("FontNameEdit"));
    FontNameEdit->setMaxLength(FontRec::MaxNameLength);
    nameLabel->setBuddy(FontNameEdit);
    auto* sizeLabel = new QLabel(QStringLiteral("&Größe"), fontGroup);
    FontSizeEdit = new QLineEdit(fontGroup);
    FontSizeEdit->setObjectName(QStringLiteral("FontSizeEdit"));
    FontSizeEdit->setInputMask(QStringLiteral("99 pt; "));
    FitFieldWidth(*FontSizeEdit, QStringLiteral("00 pt"));
    sizeLabel->setBuddy(FontSizeEdit);
    fontGrid->addWidget(nameLabel, 0, 0);
    fontGrid->addWidget(FontNameEdit, 0, 1);
    fontGrid->addWidget(sizeLabel, 1, 0);
    fontGrid->addWidget(FontSizeEdit, 1, 1, Qt::AlignLeft);

    auto* styleGroup = new QGroupBox(QStringLiteral("&Schriftstil"), page);
    auto* styleColumn = new QVBoxLayout(styleGroup);
    BoldBox = MakeStyleBox(QStringLiteral("BoldBox"), QStringLiteral("&fett"), &QFont::setBold, styleGroup);
    ItalicBox = MakeStyleBox(QStringLiteral("ItalicBox"), QStringLiteral("&kursiv"), &QFont::setItalic, styleGroup);
    UnderlineBox = MakeStyleBox(QStringLiteral("UnderlineBox"), QStringLiteral("&unterstrichen"),
                                &QFont::setUnderline, styleGroup);
    StrikeOutBox = MakeStyleBox(QStringLiteral("StrikeOutBox"), QStringLiteral("&durchgestrichen"),
                                &QFont::setStrikeOut, styleGroup);
    for (auto* box : {BoldBox, ItalicBox, UnderlineBox, StrikeOutBox})
        styleColumn->addWidget(box);

    SelectFontBtn = new QPushButton(QStringLiteral("Aus&wählen"), page);
    SelectFontBtn->setObjectName(QStringLiteral("SelectFontBtn"));
    connect(SelectFontBtn, &QPushButton::clicked, this, &TFormatBlockDlg::SelectFontBtnClick);

    auto* groups = new QHBoxLayout;
    groups->addWidget(fontGroup);
    groups->addWidget(styleGroup);
    layout->addLayout(groups);
    layout->addWidget(SelectFontBtn, 0, Qt::AlignLeft);
    return FinishPage(page, layout,
                      {QStringLiteral("Geben Sie die neue Schriftart mit ihrer Größe und ihren Attributen an oder "
                                      "betätigen Sie "),
                       QStringLiteral("den Schalter Auswählen.")});
}

bool TFormatBlockDlg::Edit(TDocument& doc)
{
    if (!Fill(doc))
        return false;
    if (pf::UserQuestions().RunDialog(*this) != QDialog::Accepted)
        return false;
    Apply(doc);
    return true;
}

bool TFormatBlockDlg::Fill(const TDocument& doc)
{
    FormatRec r;
    if (!doc.Struktogramm->GetFormat(r))
        return false;
    BlockFormat = r;
    return true;
}

void TFormatBlockDlg::Apply(TDocument& doc)
{
    TakeUndoSnapshot(doc);
    const FormatRec r = BlockFormat;
    doc.Struktogramm->ApplyFormat(r);
    doc.Struktogramm->Layout();
}

void TFormatBlockDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormatBlockDlg::FormShow()
{
    SetAlignment(BlockFormat.HAlign, LeftButton, HCenterButton, RightButton);
    SetAlignment(BlockFormat.VAlign, TopButton, VCenterButton, BottomButton);
    FontNameEdit->setText(BlockFormat.Font.Name);
    ShowFontSize(BlockFormat.Font.Size);
    SetStyleBoxes(BlockFormat.Font.Style);
    UmrandungEdit->setText(LineWidthText(BlockFormat.BorderLineWidth));
    BlockInhaltEdit->setText(LineWidthText(BlockFormat.ContentLineWidth));
}

void TFormatBlockDlg::OKBtnClick()
{
    BlockFormat.HAlign = Alignment(LeftButton, HCenterButton, RightButton);
    BlockFormat.VAlign = Alignment(TopButton, VCenterButton, BottomButton);
    BlockFormat.Font.Name = FontNameEdit->text();
    BlockFormat.Font.Size = FieldFontSize();
    BlockFormat.Font.Style = StyleFromBoxes();
    BlockFormat.BorderLineWidth = static_cast<std::int16_t>(ReadLineWidth(UmrandungEdit->displayText()));
    BlockFormat.ContentLineWidth = static_cast<std::int16_t>(ReadLineWidth(BlockInhaltEdit->displayText()));
    accept();
}

void TFormatBlockDlg::SelectFontBtnClick()
{
    FontRec initial;
    initial.Name = FontNameEdit->text();
    initial.Size = FieldFontSize();
    initial.Style = StyleFromBoxes();
    const std::optional<FontRec> chosen = ChooseFont(initial, kLargestFieldSize, this);
    if (!chosen)
        return;
    FontNameEdit->setText(chosen->Name);
    ShowFontSize(chosen->Size);
    SetStyleBoxes(chosen->Style);
}

void TFormatBlockDlg::ShowFontSize(std::int16_t size)
{
    FontSizeEdit->setText(FontSizeText(size));
    sizeBehindField_ = size;
    sizeFieldShown_ = FontSizeEdit->displayText();
}

std::int16_t TFormatBlockDlg::FieldFontSize() const
{
    // A size the two digits cannot show stays as long as the field is not edited.
    if (FontSizeEdit->displayText() == sizeFieldShown_)
        return sizeBehindField_;
    return static_cast<std::int16_t>(ReadFontSize(FontSizeEdit->displayText()));
}

std::uint8_t TFormatBlockDlg::StyleFromBoxes() const
{
    return FontRec::StyleOf(BoldBox->isChecked(), ItalicBox->isChecked(), UnderlineBox->isChecked(),
                            StrikeOutBox->isChecked());
}

void TFormatBlockDlg::SetStyleBoxes(std::uint8_t style)
{
    BoldBox->setChecked((style & FontRec::Bold) != 0);
    ItalicBox->setChecked((style & FontRec::Italic) != 0);
    UnderlineBox->setChecked((style & FontRec::Underline) != 0);
    StrikeOutBox->setChecked((style & FontRec::StrikeOut) != 0);
}

void TFormatBlockDlg::LeftButtonDblClick() { LeftButton->Clear(); }
void TFormatBlockDlg::HCenterButtonDblClick() { HCenterButton->Clear(); }
void TFormatBlockDlg::RightButtonDblClick() { RightButton->Clear(); }
void TFormatBlockDlg::TopButtonDblClick() { TopButton->Clear(); }
void TFormatBlockDlg::VCenterButtonDblClick() { VCenterButton->Clear(); }
void TFormatBlockDlg::BottomButtonDblClick() { BottomButton->Clear(); }

void TFormatBlockDlg::HelpBtnClick() { emit HelpRequested(QStringLiteral("format_block")); }
