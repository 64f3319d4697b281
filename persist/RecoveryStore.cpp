#include "RecoveryStore.h"

#include "DocumentFile.h"
#include "model/Document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyDir = kOwnerOnly | QFileDevice::ExeOwner;
const QString kAsideFolder = QStringLiteral("beiseite");

bool MakeOwnerOnlyDir(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, kOwnerOnlyDir);
}

bool WriteOwnerOnly(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kOwnerOnly);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray InfoBytes(const RecoveryInfo& info)
{
    QJsonObject o;
    o[QStringLiteral("caption")] = info.Caption;
    o[QStringLiteral("path")] = info.OriginalPath;
    if (info.OriginalModified.isValid())
        o[QStringLiteral("modified")] = info.OriginalModified.toUTC().toString(Qt::ISODateWithMs);
    return QJsonDocument(o).toJson();
}

RecoveryInfo InfoFrom(const QString& path)
{
    RecoveryInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return info;
    const QJsonObject o = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    info.Caption = o.value(QStringLiteral("caption")).toString().left(1024);
    info.OriginalPath = o.value(QStringLiteral("path")).toString().left(4096);
    info.OriginalModified = QDateTime::fromString(o.value(QStringLiteral("modified")).toString(), Qt::ISODateWithMs);
    return info;
}

} // namespace

RecoveryStore::RecoveryStore(QString folder, QString instance)
    : folder_(std::move(folder))
    , instance_(instance.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : std::move(instance))
{
}

RecoveryStore::~RecoveryStore()
{
    ReleaseClaimed();
    if (lock_) {
        // An empty folder goes with the lock.
        QDir().rmdir(folder_ + QLatin1Char('/') + instance_);
        lock_->unlock();
    }
}

QString RecoveryStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/wiederherstellung");
}

bool RecoveryStore::Start()
{
    if (lock_)
        return true;
    if (!MakeOwnerOnlyDir(folder_))
        return false;
    auto lock = std::make_unique<QLockFile>(folder_ + QLatin1Char('/') + instance_ + QStringLiteral(".lock"));
    lock->setStaleLockTime(0); // only a dead program's lock is stale, never an old one
    if (!lock->tryLock(0))
        return false;
    if (!MakeOwnerOnlyDir(folder_ + QLatin1Char('/') + instance_))
        return false;
    lock_ = std::move(lock);
    return true;
}

bool RecoveryStore::Started() const { return lock_ != nullptr; }

QString RecoveryStore::CopyPath(int key) const
{
    return QStringLiteral("%1/%2/%3.STR").arg(folder_, instance_).arg(key);
}

QString RecoveryStore::InfoPath(int key) const
{
    return QStringLiteral("%1/%2/%3.json").arg(folder_, instance_).arg(key);
}

QByteArray RecoveryStore::CopyBytes(TDocument& doc)
{
    QByteArray bytes;
    const bool modified = doc.Struktogramm->Modified;
    try {
        bytes = WriteDocument(doc);
    } catch (const DocumentError&) {
        bytes.clear();
    }
    doc.Struktogramm->Modified = modified; // writing a copy saves nothing
    return bytes;
}

bool RecoveryStore::Write(int key, const QByteArray& copyBytes, const RecoveryInfo& info)
{
    if (!lock_ || copyBytes.isEmpty())
        return false;
    // The description first: a copy without one is never offered.
    return WriteOwnerOnly(InfoPath(key), InfoBytes(info)) && WriteOwnerOnly(CopyPath(key), copyBytes);
}

void RecoveryStore::Remove(int key)
{
    QFile::remove(CopyPath(key));
    QFile::remove(InfoPath(key));
}

bool RecoveryStore::Has(int key) const { return QFileInfo::exists(CopyPath(key)); }

void RecoveryStore::RemoveAll()
{
    if (!lock_)
        return;
    QDir own(folder_ + QLatin1Char('/') + instance_);
    for (const QString& name : own.entryList(QDir::Files | QDir::Hidden))
        own.remove(name);
}

std::vector<RecoveredCopy> RecoveryStore::ClaimOrphans()
{
    std::vector<RecoveredCopy> copies;
    const QDir root(folder_);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name == instance_ || name == kAsideFolder)
            continue;
        auto lock = std::make_unique<QLockFile>(root.filePath(name + QStringLiteral(".lock")));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue; // its program still runs
        const QDir dir(root.filePath(name));
        for (const QFileInfo& copy : dir.entryInfoList({QStringLiteral("*.STR")}, QDir::Files, QDir::Name)) {
            const QString info = dir.filePath(copy.completeBaseName() + QStringLiteral(".json"));
            if (!QFileInfo::exists(info))
                continue; // a copy written only half
            copies.push_back(RecoveredCopy{copy.filePath(), InfoFrom(info)});
        }
        claimed_.push_back(Claim{dir.path(), std::move(lock)});
    }
    return copies;
}

void RecoveryStore::DiscardClaimed()
{
    for (Claim& c : claimed_) {
        QDir(c.Dir).removeRecursively();
        c.Lock->unlock();
    }
    claimed_.clear();
}

void RecoveryStore::ReleaseClaimed()
{
    for (Claim& c : claimed_)
        c.Lock->unlock();
    claimed_.clear();
}

QString RecoveryStore::SetAside(const QString& copyPath)
{
    const QString aside = folder_ + QLatin1Char('/') + kAsideFolder;
    MakeOwnerOnlyDir(aside);
    const QFileInfo copy(copyPath);
    const QString target = QStringLiteral("%1/%2-%3").arg(aside, copy.dir().dirName(), copy.fileName());
    QFile::remove(target);
    QFile::rename(copyPath, target);
    QFile::remove(copy.dir().filePath(copy.completeBaseName() + QStringLiteral(".json")));
    return target;
}
