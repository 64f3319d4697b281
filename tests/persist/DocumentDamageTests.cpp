#include "PersistSupport.h"
#include "platform/RecordingSurface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Reason = DocumentError::Reason;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Patched(QByteArray b, qsizetype at, const QByteArray& with)
{
    b.replace(at, with.size(), with);
    return b;
}

// A loop nested `depth` levels deep, each holding the next.
std::unique_ptr<TElement> NestedLoops(int depth)
{
    auto loop = std::make_unique<TWhile>();
    loop->Body = std::make_unique<TStruktogramm>();
    if (depth > 1)
        loop->Body->Append(NestedLoops(depth - 1));
    return loop;
}

struct Damage : ::testing::Test {
    TestContext t;
    TDocument target; // what a refused file must leave alone

    void SetUp() override
    {
        target.Title = "vorher";
        target.DiagramLeft = 123;
        AppendElement(*target.Struktogramm, ElementKind::Block, {"bleibt"});
    }

    void ExpectRefused(const QByteArray& bytes, std::initializer_list<Reason> reasons)
    {
        const TStruktogramm* before = target.Struktogramm.get();
        try {
            ReadDocument(bytes, target);
            ADD_FAILURE() << "accepted";
        } catch (const DocumentError& e) {
            EXPECT_NE(std::find(reasons.begin(), reasons.end(), e.Why()), reasons.end()) << e.what();
            EXPECT_FALSE(e.Message().isEmpty());
        }
        EXPECT_EQ(target.Struktogramm.get(), before);
        EXPECT_EQ(target.Title, "vorher");
        EXPECT_EQ(target.DiagramLeft, 123);
    }
};

TEST_F(Damage, EveryCutOffFileIsRefused)
{
    TDocument fixture;
    BuildFixture(fixture);
    const QByteArray file = WriteDocument(fixture);
    for (qsizetype n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        ExpectRefused(file.left(n), {Reason::EndOfFile, Reason::BadCount});
        if (HasFailure())
            break;
    }
    try {
        ReadDocument(file.left(100), target);
    } catch (const DocumentError& e) {
        EXPECT_EQ(e.Message(), "Lesen nach Dateiende (EOF)");
    }
}

TEST_F(Damage, EachKindOfDamageHasItsError)
{
    // A block with the line "ab", then a case; the offsets of their fields:
    TDocument source;
    AppendElement(*source.Struktogramm, ElementKind::Block, {"ab"});
    AppendElement(*source.Struktogramm, ElementKind::Case);
    const QByteArray file = WriteDocument(source);
    constexpr qsizetype scale = 14, title = 24, commentCount = 285, elementCount = 546;
    constexpr qsizetype blockTag = 556, lineCount = 840, lineLength = 842, caseCount = 1133;
    ASSERT_EQ(file[blockTag], 2);
    ASSERT_EQ(file[846], 7);
    ASSERT_EQ(ReadLe16(file, caseCount), 3);

    const QByteArray nan = Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F});
    const QByteArray inf = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F});
    const QByteArray minusOne = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF});
    const QByteArray huge = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x10, 0x40}); // 131072
    struct Case {
        const char* what;
        qsizetype at;
        QByteArray bytes;
        Reason why;
    };
    const Case cases[] = {
        {"class tag 1", blockTag, Bytes({1}), Reason::UnknownClass},
        {"class tag 10", blockTag, Bytes({10}), Reason::UnknownClass},
        {"title of 256 characters", title, Le16(256), Reason::LongString},
        {"line of negative length", lineLength, Le16(-1), Reason::LongString},
        {"comment lines beyond the end", commentCount, Le16(30000), Reason::BadCount},
        {"negative comment line count", commentCount, Le16(-1), Reason::BadCount},
        {"elements beyond the end", elementCount, Le16(8), Reason::BadCount},
        {"negative element count", elementCount, Le16(-2), Reason::BadCount},
        {"negative line count", lineCount, Le16(-5), Reason::BadCount},
        {"case branches beyond the end", caseCount, Le16(200), Reason::BadCount},
        {"scale NaN", scale, nan, Reason::BadScale},
        {"scale infinite", scale, inf, Reason::BadScale},
        {"scale zero", scale, QByteArray(10, '\0'), Reason::BadScale},
        {"scale negative", scale, minusOne, Reason::BadScale},
        {"scale absurd", scale, huge, Reason::BadScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(Patched(file, c.at, c.bytes), {c.why});
    }
}

TEST_F(Damage, NestingDeeperThanAHundredLevelsIsRefused)
{
    // From a one-loop document: the page, a sequence record holding the loop
    // up to its body, and the loop's empty body.
    TDocument one;
    one.Struktogramm->Append(NestedLoops(1));
    const QByteArray single = WriteDocument(one);
    const QByteArray level = single.mid(546, 10 + 1 + 285);
    const QByteArray body = single.mid(546 + level.size());
    ASSERT_EQ(body.size(), 10);
    auto nested = [&](int depth) {
        QByteArray file = single.left(546);
        for (int i = 0; i < depth; ++i)
            file += level;
        return file + body;
    };

    TDocument deep;
    ReadDocument(nested(100), deep);
    deep.Struktogramm->Layout();
    pf::RecordingSurface surface;
    deep.Struktogramm->Draw(surface);
    const auto& ops = surface.ops();
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [](const pf::RecordedOp& op) { return op.kind == pf::RecordedOp::Kind::Rectangle; }),
              100);

    for (int depth : {101, 5000}) {
        SCOPED_TRACE(depth);
        ExpectRefused(nested(depth), {Reason::TooDeep});
    }
}

TEST_F(Damage, DiagramTooDeepToReadIsNotWritten)
{
    TDocument source;
    source.Struktogramm->Append(NestedLoops(100));
    EXPECT_NO_THROW(WriteDocument(source));
    source.Struktogramm->Clear();
    source.Struktogramm->Append(NestedLoops(101));
    try {
        WriteDocument(source);
        ADD_FAILURE() << "written";
    } catch (const DocumentError& e) {
        EXPECT_EQ(e.Why(), Reason::TooDeep);
    }
}

struct FailedSave : ::testing::Test {
    TestContext t;
    QTemporaryDir dir;
    QString path;
    QByteArray old;
    TDocument doc;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("ALT.STR");
        TDocument previous;
        previous.Title = "alte Fassung";
        old = WriteDocument(previous);
        WriteAll(path, old);
        BuildFixture(doc);
        doc.Struktogramm->Modified = true;
    }

    void ExpectOldFileIntact()
    {
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ALT.STR"}) << "no temporary file left";
        EXPECT_TRUE(doc.IsModified());
        EXPECT_FALSE(doc.HasFileName);
    }
};

TEST_F(FailedSave, WriteFailingPartWayKeepsTheOldFile)
{
    // Files may grow to 1000 bytes only: the new document is far larger.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 1000;
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        SaveDocumentFile(path, doc);
    } catch (const DocumentError& e) {
        message = e.Message();
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);

    EXPECT_TRUE(message.startsWith("Die Datei ") && message.contains("ALT.STR kann nicht geschrieben werden: "))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QString::fromUtf8("Kapazität des Datenträgers erschöpft"))) << message.toStdString();
    ExpectOldFileIntact();
}

TEST(FileErrors, SayWhatWentWrongInTheUsersWords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        std::function<void(TDocument&)> act;
        const char* reason;
    };
    const Case cases[] = {
        {"open a missing file", [&](TDocument& d) { LoadDocumentFile(dir.filePath("FEHLT.STR"), d); },
         "Datei nicht gefunden"},
        {"open a folder", [&](TDocument& d) { LoadDocumentFile(dir.path(), d); }, "Dateizugriff verweigert"},
        {"save into a missing folder", [&](TDocument& d) { SaveDocumentFile(dir.filePath("fehlt/NEU.STR"), d); },
         "Datei nicht gefunden"},
    };
    for (const Case& c : cases) {
        TDocument doc;
        QString message;
        try {
            c.act(doc);
        } catch (const DocumentError& e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.reason))) << c.what << ": " << message.toStdString();
    }
}

TEST_F(FailedSave, DocumentThatCannotBeStoredKeepsTheOldFile)
{
    for (int i = 0; i < 40000; ++i)
        doc.Comment.append("x");
    EXPECT_THROW(SaveDocumentFile(path, doc), DocumentError);
    ExpectOldFileIntact();
}

// Where no temporary file can be made beside the file (a folder the user may
// not write to; a name too long for the temporary file's), a writable file is
// overwritten in place.
struct InPlaceSave : FailedSave {
    // Gives path's folder back its rights when the test ends.
    struct FolderRights {
        QString folder;
        QFileDevice::Permissions rights;
        ~FolderRights() { QFile::setPermissions(folder, rights); }
    };

    void UseLongName()
    {
        const QString name = QString(247, QLatin1Char('L')) + QStringLiteral(".STR");
        QFile::rename(path, dir.filePath(name));
        path = dir.filePath(name);
    }
};

TEST_F(InPlaceSave, WritesTheFileWhereNoTemporaryFileCanBeMade)
{
    const bool root = geteuid() == 0; // root may write into any folder
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "read-only folder" : "long name");
        if (readOnlyFolder && root)
            continue;
        QTemporaryDir here;
        ASSERT_TRUE(here.isValid());
        const QString name = readOnlyFolder ? QStringLiteral("ALT.STR") : QString(247, 'L') + QStringLiteral(".STR");
        const QString target = here.filePath(name);
        WriteAll(target, old);
        const FolderRights rights{here.path(), QFile::permissions(here.path())};
        if (readOnlyFolder) {
            ASSERT_TRUE(QFile::setPermissions(here.path(), QFile::ReadOwner | QFile::ExeOwner));
        }

        SaveDocumentFile(target, doc);

        TDocument saved;
        LoadDocumentFile(target, saved);
        EXPECT_EQ(ReadAll(target), WriteDocument(saved));
        EXPECT_EQ(saved.Title, doc.Title);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.FileName, name);
        EXPECT_EQ(QDir(here.path()).entryList(QDir::Files), QStringList{name}) << "no other file made";
    }
}

TEST_F(InPlaceSave, FailingPartWayPutsTheOldBytesBack)
{
    UseLongName();
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 1000;
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        SaveDocumentFile(path, doc);
    } catch (const DocumentError& e) {
        message = e.Message();
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);

    EXPECT_TRUE(message.endsWith(QString::fromUtf8("Kapazität des Datenträgers erschöpft"))) << message.toStdString();
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.HasFileName);
}

} // namespace
