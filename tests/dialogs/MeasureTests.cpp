#include "app/Measure.h"

#include <gtest/gtest.h>

namespace {

TEST(Measure, ParseMeasureReadsTheFieldsText)
{
    struct Case {
        const char* text;
        int factor;
        pf::Coord expected;
    };
    const Case cases[] = {
        {" 2,50 cm", 100, 250},
        {"2,50 cm", 100, 250},
        {"12,34 cm", 100, 1234},
        {" 3,00 cm", 100, 300},
        {" 1,25 mm", 10, 12}, // 12.5 to the even neighbour
        {" 1,35 mm", 10, 14}, // 13.5
        {" 0,05 mm", 10, 0},  // exactly 0.5 as typed
        {" 0,15 mm", 10, 2},
        {" 2,   cm", 100, 200}, // decimals blank
        {"2 ,5  cm", 100, 250}, // blank whole digit, one decimal
        {"  ,   cm", 100, 0},
        {"", 100, 0},
        {"cm", 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMeasure(QString::fromUtf8(c.text), c.factor), c.expected) << c.text;
}

TEST(Measure, MeasureTextHasTwoDecimalsAndTheUnit)
{
    EXPECT_EQ(MeasureText(300, 100, " cm"), "3,00 cm");
    EXPECT_EQ(MeasureText(400, 100, " cm"), "4,00 cm");
    EXPECT_EQ(MeasureText(1234, 100, " cm"), "12,34 cm");
    EXPECT_EQ(MeasureText(0, 100, " cm"), "0,00 cm");
    EXPECT_EQ(MeasureText(4, 10, " mm"), "0,40 mm");
    EXPECT_EQ(MeasureText(125, 10, " mm"), "12,50 mm");
}

TEST(Measure, LineWidthFields)
{
    EXPECT_EQ(LineWidthText(0), "");
    EXPECT_EQ(LineWidthText(4), "04");
    EXPECT_EQ(LineWidthText(15), "15");
    EXPECT_EQ(LineWidthText(99), "99");
    EXPECT_EQ(LineWidthText(100), "") << "does not fit the two digits: left unchanged";

    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},       {"2", 20},       {"25", 25},      {"2,5", 25},     {" ,  mm", 0},
        {"2,  mm", 20}, {"2,5 mm", 25}, {" ,5 mm", 5},   {"0,4 mm", 4},   {"04", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLineWidth(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(Measure, FontSizeFields)
{
    EXPECT_EQ(FontSizeText(0), "");
    EXPECT_EQ(FontSizeText(10), "10");
    EXPECT_EQ(FontSizeText(120), "99");
    EXPECT_EQ(ReadFontSize("12 pt"), 12);
    EXPECT_EQ(ReadFontSize("9  pt"), 9);
    EXPECT_EQ(ReadFontSize("   pt"), 0);
}

} // namespace
