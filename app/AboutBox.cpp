#include "AboutBox.h"

#include "export/Version.h"

#include "about/PictureBox.h"

#include <QFile>
#include <QFontMetricsF>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

// The dog's pictures live in this library's own resources.
static void InitAboutResources() { Q_INIT_RESOURCE(about); }

namespace {

const QString ProgramIconFile = QStringLiteral(":/icons/app.svg");
const QString RestingDogFile = QStringLiteral(":/about/dog.svg");
QString DogFrameFile(int frame) { return QStringLiteral(":/about/dog%1.svg").arg(frame); }

const QString ProductText = QStringLiteral("Quelbrix");
const QString VersionText = QStringLiteral("Version ") + ProgramVersion();
const QString CommentText = QStringLiteral("Struktogramm-Editor für Linux");

// The box as designed, in pixels.
constexpr int BoxSize = 213;
constexpr QRect PanelRect{8, 8, 198, 161};
constexpr QRect ProgramIconRect{27, 27, 38, 38};
constexpr QRect ProductNameRect{69, 16, 116, 32};
constexpr QRect VersionRect{94, 53, 79, 13};
constexpr QRect CommentsRect{41, 104, 115, 26};
constexpr int DogSize = 46;
// Where the dog sits in the panel while it rests.
constexpr QPoint DogRestPlace{166, 115};
constexpr QRect OkButtonRect{77, 179, 58, 20};
constexpr int ProductPixelSize = 27;

// The animation's course.
constexpr int DogShowX = 208;
constexpr int DogStep = 10;
constexpr int DogOutLeft = -50;
constexpr int DogBackRight = 300;
constexpr int FirstRunningFrame = 2;
constexpr int LastRunningFrame = 7;

QFont ProductFont(double scale)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(ProductPixelSize * scale));
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// The smallest factor, not below 1, at which the texts fit their designed
// boxes: the version on one line, the comment on at most two wrapped lines,
// the product name in its font that grows with the factor.
double FittingScale(const QFont& textFont)
{
    const QFontMetricsF text(textFont);
    const QFontMetricsF product(ProductFont(1.0));
    double scale = std::max({1.0,
                             text.height() / VersionRect.height(),
                             text.horizontalAdvance(VersionText) / VersionRect.width(),
                             product.horizontalAdvance(ProductText) / ProductNameRect.width(),
                             product.height() / ProductNameRect.height()});
    const auto commentFits = [&](double s) {
        const QRectF box(0, 0, CommentsRect.width() * s, CommentsRect.height() * s);
        const QRectF needed = text.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, CommentText);
        return needed.width() <= box.width() && needed.height() <= box.height();
    };
    while (!commentFits(scale))
        scale += 1.0 / 16;
    return scale;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    InitAboutResources();
    setWindowTitle(QStringLiteral("Info"));

    QFont textFont = font();
    textFont.setBold(true);
    scale_ = FittingScale(textFont);
    const auto scaled = [this](const QRect& r) {
        return QRect(Px(r.x()), Px(r.y()), Px(r.width()), Px(r.height()));
    };
    setFixedSize(Px(BoxSize), Px(BoxSize));

    // A groove: lowered outside, raised inside.
    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel->setGeometry(scaled(PanelRect));

    // The program's icon; empty as long as the program has none.
    ProgramIcon = new PictureBox(Panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(scaled(ProgramIconRect));
    if (QFile::exists(ProgramIconFile))
        ProgramIcon->setIcon(QIcon(ProgramIconFile));

    const auto addLabel = [&](const char* name, const QRect& designed) {
        auto* label = new QLabel(Panel);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(scaled(designed));
        return label;
    };

    ProductName = addLabel("ProductName", ProductNameRect);
    ProductName->setText(ProductText);
    ProductName->setFont(ProductFont(scale_));
    ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette black = ProductName->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    ProductName->setPalette(black);

    Version = addLabel("Version", VersionRect);
    Version->setText(VersionText);
    Version->setFont(textFont);
    Version->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Comments = addLabel("Comments", CommentsRect);
    Comments->setText(CommentText);
    Comments->setFont(textFont);
    Comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Comments->setWordWrap(true);

    // The dog runs in front of the texts.
    stage_ = new QWidget(Panel);
    stage_->setGeometry(Panel->contentsRect());
    Dog = new PictureBox(stage_);
    Dog->setObjectName(QStringLiteral("Dog"));
    Dog->resize(Px(DogSize), Px(DogSize));
    connect(Dog, &PictureBox::clicked, this, &TAboutBox::DogClick);

    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(scaled(OkButtonRect));
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);

    DogTimer = new QTimer(this);
    DogTimer->setObjectName(QStringLiteral("DogTimer"));
    DogTimer->setInterval(DogInterval);
    connect(DogTimer, &QTimer::timeout, this, &TAboutBox::DogTimerTimer);

    PlaceDog(DogRestPlace.x());
    ShowDogPicture(RestingDogFile);
}

int TAboutBox::Px(double designed) const { return qRound(designed * scale_); }

void TAboutBox::PlaceDog(int x)
{
    Dog->move(QPoint(Px(x), Px(DogRestPlace.y())) - stage_->pos());
}

void TAboutBox::ShowDogPicture(const QString& file) { Dog->setIcon(QIcon(file)); }

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TAboutBox::FormShow()
{
    DogTimer->stop();
    dogX_ = DogShowX;
    PlaceDog(DogRestPlace.x());
    ShowDogPicture(RestingDogFile);
}

void TAboutBox::FormHide() { DogTimer->stop(); }

void TAboutBox::DogClick()
{
    if (!DogTimer->isActive())
        DogTimer->start();
}

void TAboutBox::DogTimerTimer()
{
    ++dogFrame_;
    if (dogFrame_ > LastRunningFrame)
        dogFrame_ = FirstRunningFrame;
    ShowDogPicture(DogFrameFile(dogFrame_));
    dogX_ -= DogStep;
    if (dogX_ < DogOutLeft)
        dogX_ = DogBackRight;
    PlaceDog(dogX_);
}
