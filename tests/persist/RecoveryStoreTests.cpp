#include "PersistSupport.h"
#include "persist/RecoveryStore.h"
#include "support/DeadProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray SomeDocumentBytes(const QString& title)
{
    TestContext t;
    TDocument doc;
    doc.Title = title;
    doc.Struktogramm->Modified = true;
    const QByteArray bytes = RecoveryStore::CopyBytes(doc);
    EXPECT_TRUE(doc.IsModified()); // a copy saves nothing
    return bytes;
}

TEST(RecoveryStore, CopiesAreTheUsersOwnAndGoWhenRemoved)
{
    QTemporaryDir dir;
    RecoveryStore store(dir.path(), QStringLiteral("ich"));
    ASSERT_TRUE(store.Start());
    const QByteArray bytes = SomeDocumentBytes(QStringLiteral("T"));
    ASSERT_TRUE(store.Write(3, bytes, RecoveryInfo{QStringLiteral("x.STR"), QString(), {}}));
    EXPECT_TRUE(store.Has(3));

    const QString copy = dir.filePath(QStringLiteral("ich/3.STR"));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QFileInfo(copy).permissions() & 0x0077, 0); // nothing for group and others
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("ich"))).permissions() & 0x0077, 0);

    store.Remove(3);
    EXPECT_FALSE(store.Has(3));
    ASSERT_TRUE(store.Write(4, bytes, RecoveryInfo{}));
    store.RemoveAll();
    EXPECT_FALSE(store.Has(4));
}

TEST(RecoveryStore, OnlyADeadProgramsCopiesAreClaimedAndOnlyOnce)
{
    QTemporaryDir dir;
    const QByteArray bytes = SomeDocumentBytes(QStringLiteral("T"));

    // A program that still runs keeps its copies.
    RecoveryStore running(dir.path(), QStringLiteral("laeuft"));
    ASSERT_TRUE(running.Start());
    ASSERT_TRUE(running.Write(1, bytes, RecoveryInfo{QStringLiteral("lebt.STR"), QString(), {}}));
    LeaveCopiesOfADeadProgram(dir.path(), QStringLiteral("tot"), bytes,
                              RecoveryInfo{QStringLiteral("a.STR"), QStringLiteral("/tmp/a.STR"), {}});

    RecoveryStore first(dir.path());
    ASSERT_TRUE(first.Start());
    const std::vector<RecoveredCopy> copies = first.ClaimOrphans();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Info.Caption, QStringLiteral("a.STR"));
    EXPECT_EQ(copies[0].Info.OriginalPath, QStringLiteral("/tmp/a.STR"));

    // A second program started meanwhile does not take them as well.
    RecoveryStore second(dir.path());
    ASSERT_TRUE(second.Start());
    EXPECT_TRUE(second.ClaimOrphans().empty());
    EXPECT_TRUE(running.Has(1));

    // Released unchanged, they are offered again; discarded, never.
    first.ReleaseClaimed();
    EXPECT_EQ(second.ClaimOrphans().size(), 1u);
    second.DiscardClaimed();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("tot"))));
    EXPECT_TRUE(first.ClaimOrphans().empty());
    EXPECT_TRUE(running.Has(1));
}

TEST(RecoveryStore, ADamagedCopyIsSetAside)
{
    QTemporaryDir dir;
    LeaveCopiesOfADeadProgram(dir.path(), QStringLiteral("tot"), QByteArray("kaputt"), RecoveryInfo{});
    RecoveryStore store(dir.path());
    ASSERT_TRUE(store.Start());
    const std::vector<RecoveredCopy> copies = store.ClaimOrphans();
    ASSERT_EQ(copies.size(), 1u);
    const QString aside = store.SetAside(copies[0].CopyPath);
    EXPECT_TRUE(QFileInfo::exists(aside));
    EXPECT_FALSE(QFileInfo::exists(copies[0].CopyPath));
    store.DiscardClaimed();
    EXPECT_TRUE(QFileInfo::exists(aside));
    RecoveryStore later(dir.path());
    ASSERT_TRUE(later.Start());
    EXPECT_TRUE(later.ClaimOrphans().empty());
}

} // namespace
