#include "app/Translations.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The locale environment of a machine set up in English.
const char kUserLocale[] = "en_US.UTF-8";
QByteArray cNumericAtStart;

TEST(SystemLocale, QtFormatsSizesAndDatesInGerman)
{
    const QLocale system = QLocale::system();
    EXPECT_EQ(system.language(), QLocale::German);
    EXPECT_EQ(system.formattedDataSize(760), "760 Bytes");
    EXPECT_EQ(system.toString(QDate(2026, 12, 12), QLocale::ShortFormat), "12.12.26");
}

TEST(SystemLocale, TheCLibraryAndTheEnvironmentStayAsTheUserHasThem)
{
    char text[16];
    std::snprintf(text, sizeof text, "%g", 0.5);
    EXPECT_STREQ(text, "0.5");
    EXPECT_EQ(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), cNumericAtStart);
    EXPECT_EQ(qgetenv("LANG"), kUserLocale);
    EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("LC_ALL");
    qunsetenv("LC_TIME");
    qunsetenv("LC_NUMERIC");
    qputenv("LANG", kUserLocale);
    // What the C library would hold without the German system locale.
    cNumericAtStart = std::setlocale(LC_ALL, "");
    cNumericAtStart = std::setlocale(LC_NUMERIC, nullptr);
    MakeSystemLocaleGermanForQt();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
