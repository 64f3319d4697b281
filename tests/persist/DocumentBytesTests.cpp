#include "PersistSupport.h"

#include <gtest/gtest.h>

namespace {

// Offsets in a document with an empty title and no comment lines.
constexpr qsizetype kSequenceRecord = 546;
constexpr qsizetype kFirstTag = 556;
constexpr qsizetype kBaseRecordBytes = 285;
constexpr qsizetype kSequenceRecordBytes = 10;

struct DocumentBytes : ::testing::Test {
    TestContext t;
    TDocument doc;

    // Checks a base record at `at` against the element; returns the offset after it.
    qsizetype ExpectBaseRecord(const QByteArray& b, qsizetype at, const TElement& e, int reserved)
    {
        EXPECT_EQ(ReadLe16(b, at), e.Left);
        EXPECT_EQ(ReadLe16(b, at + 2), e.Top);
        EXPECT_EQ(ReadLe16(b, at + 4), e.Width);
        EXPECT_EQ(ReadLe16(b, at + 6), e.Height);
        EXPECT_EQ(b[at + 8], e.Selected ? 1 : 0);
        const QByteArray font = FontBytes("Arial", 10, 0);
        EXPECT_EQ(b.mid(at + 9, 7), font.left(7)) << "the copied font bytes";
        EXPECT_EQ(b.mid(at + 16, 259), font);
        EXPECT_EQ(ReadLe16(b, at + 275), reserved);
        EXPECT_EQ(ReadLe16(b, at + 277), e.ContentLineWidth);
        EXPECT_EQ(ReadLe16(b, at + 279), e.BorderLineWidth);
        EXPECT_EQ(b[at + 281], static_cast<char>(e.HAlign));
        EXPECT_EQ(b[at + 282], static_cast<char>(e.VAlign));
        EXPECT_EQ(ReadLe16(b, at + 283), e.Lines.size());
        at += kBaseRecordBytes;
        for (const QString& line : e.Lines) {
            EXPECT_EQ(ReadLe16(b, at), line.size());
            EXPECT_EQ(b.mid(at + 2, line.size()), line.toLatin1());
            at += 2 + line.size();
        }
        return at;
    }

    // Checks a sequence record of placeholder blocks; returns the offset after it.
    qsizetype ExpectPlaceholderSequence(const QByteArray& b, qsizetype at, const TStruktogramm& s)
    {
        EXPECT_EQ(ReadLe16(b, at), 1);
        EXPECT_EQ(ReadLe16(b, at + 2), s.Left);
        EXPECT_EQ(ReadLe16(b, at + 4), s.Top);
        EXPECT_EQ(ReadLe16(b, at + 6), s.Width);
        EXPECT_EQ(ReadLe16(b, at + 8), s.Height);
        EXPECT_EQ(b[at + 10], 2);
        return ExpectBaseRecord(b, at + 11, s.At(0), 0);
    }
};

TEST_F(DocumentBytes, EmptyDocumentIs556Bytes)
{
    QByteArray expected;
    expected += Bytes({0x2C, 0x01, 0x90, 0x01, 0, 0, 0, 0}); // diagram 300, 400, 0, 0
    expected += Bytes({0, 0, 0, 0, 0, 0});                   // title at 0, 0; not centred
    expected += Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}); // scale 1.0
    expected += Le16(0);                                     // empty title
    expected += FontBytes("Arial", 14, FontRec::Bold);
    expected += Le16(0); // no comment lines
    expected += FontBytes("Arial", 10, 0);
    expected += Bytes({0, 0, 0x2C, 0x01, 0x90, 0x01, 0, 0, 0, 0}); // no elements, at 300, 400
    doc.Struktogramm->Modified = true;

    EXPECT_EQ(WriteDocument(doc), expected);
    EXPECT_FALSE(doc.IsModified());

    doc.Title = "Ä";
    const QByteArray titled = WriteDocument(doc);
    ASSERT_EQ(titled.size(), 557);
    EXPECT_EQ(titled.mid(24, 3), Bytes({1, 0, 0xC4}));
}

TEST_F(DocumentBytes, BlockAddsItsTagAndBaseRecord)
{
    TElement& block = AppendElement(*doc.Struktogramm, ElementKind::Block);
    block.Selected = true;
    block.HAlign = 3;
    const QByteArray b = WriteDocument(doc);
    ASSERT_EQ(b.size(), 556 + 1 + kBaseRecordBytes);
    EXPECT_EQ(ReadLe16(b, kSequenceRecord), 1);
    EXPECT_EQ(b[kFirstTag], 2);
    ExpectBaseRecord(b, kFirstTag + 1, block, 0);

    block.Lines = QStringList{"ab", "xyz"};
    const QByteArray withText = WriteDocument(doc);
    ASSERT_EQ(withText.size(), 556 + 1 + kBaseRecordBytes + 4 + 5);
    ExpectBaseRecord(withText, kFirstTag + 1, block, 0);
}

TEST_F(DocumentBytes, DecisionStoresReservedSixAndTwoSequenceRecords)
{
    auto& d = static_cast<TIf&>(AppendElement(*doc.Struktogramm, ElementKind::If, {"c"}));
    const QByteArray b = WriteDocument(doc);
    EXPECT_EQ(b[kFirstTag], 3);
    qsizetype at = ExpectBaseRecord(b, kFirstTag + 1, d, 6);
    at = ExpectPlaceholderSequence(b, at, *d.YesBranch);
    at = ExpectPlaceholderSequence(b, at, *d.NoBranch);
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(b.size(), 556 + 1 + kBaseRecordBytes + 3 + 2 * (kSequenceRecordBytes + 1 + kBaseRecordBytes));
}

TEST_F(DocumentBytes, CaseStoresEachLabelBeforeItsBranch)
{
    auto& c = static_cast<TCase&>(AppendElement(*doc.Struktogramm, ElementKind::Case));
    const QByteArray b = WriteDocument(doc);
    EXPECT_EQ(b[kFirstTag], 7);
    qsizetype at = ExpectBaseRecord(b, kFirstTag + 1, c, 0);
    EXPECT_EQ(b[at], 1) << "HasOtherwise";
    EXPECT_EQ(ReadLe16(b, at + 1), 3);
    at += 3;
    const char* labels[] = {"Fall 1", "Fall 2", "sonst"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QByteArray label(labels[i]);
        EXPECT_EQ(b.mid(at, 2 + label.size()), Le16(label.size()) + label);
        at = ExpectPlaceholderSequence(b, at + 2 + label.size(), *c.Branches[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(at, b.size());
}

TEST_F(DocumentBytes, GeometryOutsideInt16IsSaturated)
{
    doc.DiagramLeft = 40000;
    doc.DiagramTop = -40000;
    doc.Struktogramm->Top = 32767;
    doc.Struktogramm->Height = 70000;
    const QByteArray b = WriteDocument(doc);
    EXPECT_EQ(ReadLe16(b, 0), 32767);
    EXPECT_EQ(ReadLe16(b, 2), -32768);
    EXPECT_EQ(ReadLe16(b, kSequenceRecord + 4), 32767);
    EXPECT_EQ(ReadLe16(b, kSequenceRecord + 8), 32767);
}

} // namespace
