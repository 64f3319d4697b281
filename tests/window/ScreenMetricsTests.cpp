#include "WindowSupport.h"
#include "window/ScreenMetrics.h"

#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Page units per pixel come from the screen's logical dots per inch; a
// screen that reports nothing usable counts as 96 dpi.
TEST(ScreenMetrics, UnitsPerPixelFromTheLogicalDpiOr96)
{
    constexpr double k96Dpi = 254.0 / 96.0;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double dpiX, dpiY;
        double x, y;
    };
    const Case cases[] = {
        {"96 dpi", 96.0, 96.0, k96Dpi, k96Dpi},
        {"120 dpi", 120.0, 120.0, 254.0 / 120.0, 254.0 / 120.0},
        {"a tenth of a dot counts", 72.5, 144.0, 254.0 / 72.5, 254.0 / 144.0},
        {"nothing", 0.0, 0.0, k96Dpi, k96Dpi},
        {"not a number", nan, 96.0, k96Dpi, k96Dpi},
        {"far too few dots", 5.0, 5.0, k96Dpi, k96Dpi},
        {"far too many dots", 5000.0, 96.0, k96Dpi, k96Dpi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pf::DeviceCaps caps = ScreenCapsFromDpi(c.dpiX, c.dpiY);
        EXPECT_NEAR(UnitsPerPixelX(caps), c.x, 1e-9);
        EXPECT_NEAR(UnitsPerPixelY(caps), c.y, 1e-9);
    }
}

// Run by the test below in a program of its own with QT_SCALE_FACTOR=2: the
// diagram is mapped in device-independent pixels at the screen's logical
// dots per inch, so it doubles on the device with the menus and dialogs.
TEST(ScreenMetrics, ScaledDesktopChild)
{
    if (qEnvironmentVariableIsEmpty("QUELBRIX_SCALED_DESKTOP_CHILD"))
        GTEST_SKIP() << "run by ScreenMetrics.DiagramScalesWithTheDesktop";
    FakeHost host;
    TMDIChild window(host);
    window.resize(400, 300);
    window.show();
    ASSERT_NE(window.screen(), nullptr);
    EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), 2.0);
    EXPECT_NEAR(window.UnitsPerPixelX(), 254.0 / window.screen()->logicalDotsPerInchX(), 1e-3);
    EXPECT_NEAR(window.UnitsPerPixelX(), 254.0 / 96.0, 1e-3);
}

TEST(ScreenMetrics, DiagramScalesWithTheDesktop)
{
    if (!qEnvironmentVariableIsEmpty("QUELBRIX_SCALED_DESKTOP_CHILD"))
        GTEST_SKIP();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUELBRIX_SCALED_DESKTOP_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ScreenMetrics.ScaledDesktopChild")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
