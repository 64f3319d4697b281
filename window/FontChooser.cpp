#include "FontChooser.h"

#include "platform/Questions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kDefaultShownSize = 10; // a size of 0 is drawn at 10 points
constexpr int kLargestSampleSize = 36;
constexpr std::uint8_t kStyleBits = FontRec::Bold | FontRec::Italic | FontRec::Underline | FontRec::StrikeOut;

QCheckBox* MakeStyleBox(const QString& caption, bool on, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(on);
    return box;
}

} // namespace

FontChooserDialog::FontChooserDialog(const FontRec& initial, int largestSize, QWidget* parent)
    : QDialog(parent)
    , initial_(initial)
{
    setWindowTitle(QStringLiteral("Schriftart"));
    setObjectName(QStringLiteral("FontChooserDlg"));

    NameList = new QListWidget(this);
    NameList->setObjectName(QStringLiteral("NameList"));
    QStringList names = QFontDatabase::families();
    if (!initial.Name.isEmpty() && !names.contains(initial.Name))
        names << initial.Name;
    names.sort(Qt::CaseInsensitive);
    NameList->addItems(names);
    if (!initial.Name.isEmpty()) {
        const QList<QListWidgetItem*> found = NameList->findItems(initial.Name, Qt::MatchExactly);
        if (!found.isEmpty())
            NameList->setCurrentItem(found.first());
    }
    auto* nameLabel = new QLabel(QStringLiteral("&Name"), this);
    nameLabel->setBuddy(NameList);

    SizeEdit = new QSpinBox(this);
    SizeEdit->setObjectName(QStringLiteral("SizeEdit"));
    SizeEdit->setRange(SmallestChosenSize, std::max(SmallestChosenSize, largestSize));
    SizeEdit->setSuffix(QStringLiteral(" pt"));
    SizeEdit->setValue(initial.Size == 0 ? kDefaultShownSize : initial.Size);
    auto* sizeLabel = new QLabel(QStringLiteral("&Größe"), this);
    sizeLabel->setBuddy(SizeEdit);

    auto* styleGroup = new QGroupBox(QStringLiteral("&Schriftstil"), this);
    auto* styleColumn = new QVBoxLayout(styleGroup);
    BoldBox = MakeStyleBox(QStringLiteral("&fett"), initial.Style & FontRec::Bold, styleGroup);
    ItalicBox = MakeStyleBox(QStringLiteral("&kursiv"), initial.Style & FontRec::Italic, styleGroup);
    UnderlineBox = MakeStyleBox(QStringLiteral("&unterstrichen"), initial.Style & FontRec::Underline, styleGroup);
    StrikeOutBox = MakeStyleBox(QStringLiteral("&durchgestrichen"), initial.Style & FontRec::StrikeOut, styleGroup);
    for (QCheckBox* box : {BoldBox, ItalicBox, UnderlineBox, StrikeOutBox}) {
        styleColumn->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &FontChooserDialog::ShowSample);
    }

    Sample = new QLabel(QStringLiteral("AaBbYyZz ÄäÖöÜüß"), this);
    Sample->setObjectName(QStringLiteral("Sample"));
    Sample->setAlignment(Qt::AlignCenter);
    Sample->setFrameShape(QFrame::StyledPanel);
    Sample->setMinimumWidth(300);
    Sample->setFixedHeight(90);

    // Connected after filling: only the user's changes count.
    connect(NameList, &QListWidget::currentTextChanged, this, [this] {
        nameChanged_ = true;
        ShowSample();
    });
    connect(SizeEdit, &QSpinBox::valueChanged, this, [this] {
        sizeChanged_ = true;
        ShowSample();
    });

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(NameList, 1, 0, 3, 1);
    grid->addWidget(sizeLabel, 0, 1);
    grid->addWidget(SizeEdit, 1, 1);
    grid->addWidget(styleGroup, 2, 1);
    grid->setRowStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(Sample);
    layout->addWidget(buttons);
    ShowSample();
}

FontRec FontChooserDialog::Chosen() const
{
    FontRec rec = initial_;
    if (nameChanged_ && NameList->currentItem())
        rec.Name = NameList->currentItem()->text().left(FontRec::MaxNameLength);
    if (sizeChanged_)
        rec.Size = static_cast<std::int16_t>(SizeEdit->value());
    const std::uint8_t style = FontRec::StyleOf(BoldBox->isChecked(), ItalicBox->isChecked(),
                                                UnderlineBox->isChecked(), StrikeOutBox->isChecked());
    rec.Style = static_cast<std::uint8_t>((rec.Style & ~kStyleBits) | style);
    return rec;
}

void FontChooserDialog::ShowSample()
{
    // The sample shows large sizes smaller, so that the dialog keeps its size.
    FontRec shown = Chosen();
    shown.Size = static_cast<std::int16_t>(std::min(SizeEdit->value(), kLargestSampleSize));
    Sample->setFont(FontRecToQFont(shown));
}

std::optional<FontRec> ChooseFontWithDialog(const FontRec& initial, int largestSize, QWidget* parent)
{
    FontChooserDialog dialog(initial, largestSize, parent);
    if (pf::UserQuestions().RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

QFont FontRecToQFont(const FontRec& rec)
{
    QFont f;
    if (!rec.Name.isEmpty())
        f.setFamily(rec.Name);
    if (rec.Size > 0)
        f.setPointSize(rec.Size);
    f.setBold((rec.Style & FontRec::Bold) != 0);
    f.setItalic((rec.Style & FontRec::Italic) != 0);
    f.setUnderline((rec.Style & FontRec::Underline) != 0);
    f.setStrikeOut((rec.Style & FontRec::StrikeOut) != 0);
    return f;
}
