#include "model/Cp1252.h"
#include "model/FontRec.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, ConvertsBothWays)
{
    const QString text = QString::fromUtf8("äöüß€Ä „x“ – ™");
    const QByteArray bytes = ToCp1252(text);
    EXPECT_EQ(bytes, QByteArray("\xE4\xF6\xFC\xDF\x80\xC4 \x84x\x93 \x96 \x99"));
    EXPECT_EQ(FromCp1252(bytes), text);
    // Every byte survives a round trip.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
    // What the code page cannot hold becomes '?'.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a→b")), QByteArray("a?b"));
    EXPECT_FALSE(IsCp1252(QString::fromUtf8("a→b")));
    EXPECT_TRUE(IsCp1252(text));
}

TEST(Cp1252, ComposesFirstAndGivesOneQuestionMarkPerCharacter)
{
    struct Case {
        const char* utf8;
        QByteArray bytes;
        const char* lost;
    };
    const Case cases[] = {
        {"a\u0308b", QByteArray("\xE4" "b"), ""},              // a + combining diaeresis is ä
        {"x\U0001F600y", QByteArray("x?y"), "\U0001F600"},    // an emoji is one character
        {"\u2713\u2713 \u2192", QByteArray("?? ?"), "\u2713\u2192"}, // each lost character named once
        {"q\u0307", QByteArray("q?"), "\u0307"},             // a mark without a composed form
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(ToCp1252(text), c.bytes) << c.utf8;
        QString lost;
        EXPECT_EQ(ToCp1252(KeepableInCp1252(text, &lost)), c.bytes) << c.utf8;
        EXPECT_EQ(lost, QString::fromUtf8(c.lost)) << c.utf8;
        EXPECT_EQ(IsCp1252(text), lost.isEmpty()) << c.utf8;
    }
}

TEST(FontRecBytes, StoredFormIs259Bytes)
{
    const FontRec f{QString::fromUtf8("Arial Ü"), 14, FontRec::Bold | FontRec::Italic};
    const FontRecData d = FontRecToBytes(f);
    EXPECT_EQ(d[0], 7);
    EXPECT_EQ(d[1], 'A');
    EXPECT_EQ(d[7], 0xDC);
    EXPECT_EQ(d[8], 0);
    EXPECT_EQ(d[256], 14);
    EXPECT_EQ(d[257], 0);
    EXPECT_EQ(d[258], 3);
    EXPECT_EQ(FontRecFromBytes(d.data()), f);

    FontRecData neg = FontRecToBytes({"x", -2, 0});
    EXPECT_EQ(neg[256], 0xFE);
    EXPECT_EQ(neg[257], 0xFF);
    EXPECT_EQ(FontRecFromBytes(neg.data()).Size, -2);

    const FontRec longName{QString(300, 'n'), 10, 0};
    EXPECT_EQ(FontRecToBytes(longName)[0], 255);
}

} // namespace
