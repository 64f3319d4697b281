#pragma once

#include "persist/RecoveryStore.h"

#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>

// The recovery folder a program left behind when it died: its copy (key 1)
// and a lock file naming a process that no longer exists.
inline void LeaveCopiesOfADeadProgram(const QString& folder, const QString& instance, const QByteArray& bytes,
                                      const RecoveryInfo& info)
{
    {
        RecoveryStore dead(folder, instance);
        ASSERT_TRUE(dead.Start());
        ASSERT_TRUE(dead.Write(1, bytes, info));
    }
    QFile lock(folder + QLatin1Char('/') + instance + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2147483646\nquelbrix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}
