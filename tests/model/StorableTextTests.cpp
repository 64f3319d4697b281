#include "model/Cp1252.h"
#include "model/StorableText.h"

#include <gtest/gtest.h>

namespace {

TEST(StorableText, LinesAreWhatTheFileHolds)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
    const QString x300(300, QLatin1Char('x'));
    struct Case {
        const char* what;
        QString typed;
        QString kept;
        QString lost;
        bool cut;
    };
    const Case cases[] = {
        {"plain", "Zähler < 10 €", "Zähler < 10 €", "", false},
        {"outside the code page", QString::fromUtf8("Ω ≤ 漢 Ω"), "? ? ? ?", QString::fromUtf8("Ω≤漢"), false},
        {"too long", x300, x300.left(255), "", true},
        {"an emoji counts as one character", QString(254, 'y') + emoji + "z", QString(254, 'y') + "?", emoji, true},
        {"composed first", QString::fromUtf8("a\u0308"), QString::fromUtf8("ä"), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLoss loss;
        const QString kept = StorableLine(c.typed, &loss);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(loss.Lost, c.lost);
        EXPECT_EQ(loss.Cut, c.cut);
        // What the window shows is what the file's bytes read back as.
        EXPECT_EQ(FromCp1252(ToCp1252(kept)), kept);
        EXPECT_LE(ToCp1252(kept).size(), MaxStringLength);
    }
}

TEST(StorableText, FieldTextAndLinesUndoEachOther)
{
    const QStringList cases[] = {{}, {""}, {"a"}, {"a", ""}, {"a", "", "b"}, {"", "x\ty"}};
    for (const QStringList& lines : cases)
        EXPECT_EQ(StorableFieldLines(FieldText(lines)), lines) << lines.join('|').toStdString();
    EXPECT_EQ(StorableFieldLines("eins\nzwei\n"), (QStringList{"eins", "zwei"})) << "typed with a final line break";

    TextLoss loss;
    EXPECT_EQ(StorableFieldLines(QString::fromUtf8("Ω\n") + QString(256, 'x') + QString::fromUtf8("\nΩ≤"), &loss),
              (QStringList{"?", QString(255, 'x'), "??"}));
    EXPECT_EQ(loss.Lost, QString::fromUtf8("Ω≤")) << "each character once";
    EXPECT_TRUE(loss.Cut);
}

TEST(StorableText, MessageNamesWhatChanges)
{
    EXPECT_EQ(TextLossMessage({}), "");
    EXPECT_EQ(TextLossMessage({QString::fromUtf8("Ω\xF0\x9F\x98\x80"), false}),
              QString::fromUtf8("Diese Zeichen kann ein Struktogramm nicht speichern, sie werden durch „?“ "
                                "ersetzt: Ω \xF0\x9F\x98\x80"));
    EXPECT_EQ(TextLossMessage({"", true}),
              "Zeilen mit mehr als 255 Zeichen kann ein Struktogramm nicht speichern, sie werden gekürzt.");
}

} // namespace
