#include "app/AboutBox.h"
#include "app/about/PictureBox.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }

namespace {

// Designed pixels relative to the panel: where the dog rests, and where
// each showing starts its run.
constexpr QPoint RestPlace{166, 115};
constexpr int ShowX = 208;
const QString RestingDog = QStringLiteral(":/about/dog.svg");

QString FrameFile(int frame) { return QStringLiteral(":/about/dog%1.svg").arg(frame); }

// The frame after f: the run cycles through 2 to 7.
int NextFrame(int f) { return f >= 7 ? 2 : f + 1; }

QImage Render(const QString& file, QSize size, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

class AboutBoxTest : public ::testing::Test {
protected:
    // The dog's top-left corner relative to the panel.
    QPoint DogInPanel() const { return box.Dog->mapTo(box.Panel, QPoint(0, 0)); }
    QPoint Scaled(QPoint designed) const
    {
        return {qRound(designed.x() * box.Scale()), qRound(designed.y() * box.Scale())};
    }
    // True when the dog shows the picture in file, drawn sharp at the
    // pixel ratio of its screen.
    bool Shows(const QString& file) const
    {
        const qreal dpr = box.Dog->devicePixelRatioF();
        QImage expected(box.Dog->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(dpr);
        expected.fill(box.Dog->palette().color(box.Dog->backgroundRole()));
        QPainter(&expected).drawImage(QPointF(0, 0), Render(file, box.Dog->size(), dpr));
        return box.Dog->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected;
    }
    void ClickDog() { QTest::mouseClick(box.Dog, Qt::LeftButton); }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            box.DogTimerTimer();
    }
    void ExpectAtRest()
    {
        EXPECT_FALSE(box.DogTimer->isActive());
        EXPECT_EQ(TAboutBox::DogX(), ShowX);
        EXPECT_EQ(DogInPanel(), Scaled(RestPlace));
        EXPECT_TRUE(Shows(RestingDog));
    }

    TAboutBox box;
};

TEST_F(AboutBoxTest, ShowingPutsTheDogAtRestInTheCentreOfTheScreen)
{
    box.show();
    ExpectAtRest();
    EXPECT_EQ(box.frameGeometry().center(), box.screen()->availableGeometry().center());
}

TEST_F(AboutBoxTest, TextsFitTheirPlaces)
{
    for (const QLabel* label : {box.ProductName, box.Version}) {
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
        EXPECT_LE(label->sizeHint().height(), label->height()) << label->objectName().toStdString();
    }
    EXPECT_LE(box.Comments->heightForWidth(box.Comments->width()), box.Comments->height());
    EXPECT_TRUE(box.Panel->geometry().contains(box.Comments->geometry().translated(box.Panel->pos())));
    EXPECT_TRUE(box.rect().contains(box.OkButton->geometry()));
}

TEST_F(AboutBoxTest, OneClickStartsTheRunASecondChangesNothing)
{
    box.show();
    ClickDog();
    ASSERT_TRUE(box.DogTimer->isActive());
    EXPECT_EQ(box.DogTimer->interval(), TAboutBox::DogInterval);

    // Let some of the interval pass without the timer firing; a restarted
    // timer would have all of it left again.
    QThread::msleep(TAboutBox::DogInterval / 4);
    const int remaining = box.DogTimer->remainingTime();
    const int frame = TAboutBox::DogFrame();
    const QPoint place = DogInPanel();
    ClickDog();
    EXPECT_TRUE(box.DogTimer->isActive());
    EXPECT_LE(box.DogTimer->remainingTime(), remaining);
    EXPECT_EQ(TAboutBox::DogFrame(), frame);
    EXPECT_EQ(TAboutBox::DogX(), ShowX);
    EXPECT_EQ(DogInPanel(), place);

    // The timer itself drives the run.
    EXPECT_TRUE(QTest::qWaitFor([] { return TAboutBox::DogX() != ShowX; }, 5 * TAboutBox::DogInterval));
}

TEST_F(AboutBoxTest, TicksMoveTheDogLeftAndBackFromTheRight)
{
    struct Case {
        int ticks;
        int x;
        bool visible; // whether any of the dog's picture lies inside the panel
    };
    const Case cases[] = {
        {1, 198, false},  {2, 188, true},   {10, 108, true},  {25, -42, true},
        {26, 300, false}, {27, 290, false}, {61, -50, false}, {62, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        box.hide();
        box.show();
        ClickDog();
        Ticks(c.ticks);
        EXPECT_EQ(TAboutBox::DogX(), c.x);
        EXPECT_EQ(DogInPanel(), Scaled({c.x, RestPlace.y()}));
        // The panel cuts the dog off at the inside of its bevel.
        const QRect visible = box.Dog->visibleRegion().boundingRect().translated(DogInPanel());
        EXPECT_EQ(!visible.isEmpty(), c.visible);
        EXPECT_TRUE(visible.isEmpty() || box.Panel->contentsRect().contains(visible));
    }
}

TEST_F(AboutBoxTest, FramesCycleFromTwoToSeven)
{
    box.show();
    ClickDog();
    int frame = TAboutBox::DogFrame();
    for (int i = 0; i < 13; ++i) {
        box.DogTimerTimer();
        frame = NextFrame(frame);
        EXPECT_EQ(TAboutBox::DogFrame(), frame);
        EXPECT_TRUE(Shows(FrameFile(frame))) << "frame " << frame;
    }
}

TEST_F(AboutBoxTest, ClosingStopsTheRunReopeningRestsTheDog)
{
    struct Case {
        int ticks;
        bool okButton; // closed with "Ok", else hidden
    };
    for (const Case c : {Case{0, true}, Case{3, false}, Case{30, true}}) {
        SCOPED_TRACE(c.ticks);
        box.show();
        if (c.ticks > 0) {
            ClickDog();
            Ticks(c.ticks);
        }
        if (c.okButton)
            QTest::mouseClick(box.OkButton, Qt::LeftButton);
        else
            box.hide();
        EXPECT_FALSE(box.isVisible());
        EXPECT_FALSE(box.DogTimer->isActive());

        const int frame = TAboutBox::DogFrame();
        box.show();
        ExpectAtRest();
        EXPECT_EQ(TAboutBox::DogFrame(), frame);
        box.hide();
    }
}

TEST(AboutBoxPictures, AreEightDifferentPictures)
{
    QStringList files{RestingDog};
    for (int frame = 1; frame <= 7; ++frame)
        files << FrameFile(frame);
    std::vector<QImage> images;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QSvgRenderer(file).isValid());
        const QImage image = Render(file, {46, 46}, 1);
        for (const QImage& other : images)
            EXPECT_NE(image, other);
        images.push_back(image);
    }
}

} // namespace
