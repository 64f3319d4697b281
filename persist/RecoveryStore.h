#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLockFile;
class TDocument;

// What a recovery copy remembers of the window it was made from.
struct RecoveryInfo {
    QString Caption;      // the window's caption
    QString OriginalPath; // the file the document belongs to; empty if never saved
    QDateTime OriginalModified; // that file's time of change when the copy was made; invalid: no file
};

// A copy left behind by a program that ended without cleaning up.
struct RecoveredCopy {
    QString CopyPath; // the ".STR" copy
    RecoveryInfo Info;
};

// Recovery copies of unsaved diagrams: one folder for each running program,
// tied to a lock file the program holds while it runs. A program that dies
// leaves its folder behind with a lock nobody holds; the next program claims
// such folders, offers their copies and removes them. Copies are written
// atomically and are readable only by the user. Nothing here ever touches a
// user's own file.
class RecoveryStore {
public:
    // folder: where every program keeps its copies; instance: this program's
    // name there (a fresh unique name when empty).
    explicit RecoveryStore(QString folder = DefaultFolder(), QString instance = QString());
    ~RecoveryStore(); // gives up the lock; the copies stay (a clean end removes them first)
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // The recovery folder under the user's data folder.
    static QString DefaultFolder();

    // Creates the folders and takes this program's lock; false if that fails
    // (the program then runs without recovery copies).
    bool Start();
    bool Started() const;

    // The document's bytes as a copy holds them (those of its file); the
    // document stays modified. Empty if the document cannot be written.
    static QByteArray CopyBytes(TDocument& doc);
    // Writes a copy under key, replacing an earlier one. False on failure.
    bool Write(int key, const QByteArray& copyBytes, const RecoveryInfo& info);
    void Remove(int key);
    bool Has(int key) const;
    // Every copy of this program.
    void RemoveAll();

    // Copies of programs whose lock nobody holds any longer; claims them, so
    // that no other program offers them too. Another running program's
    // copies are left alone.
    std::vector<RecoveredCopy> ClaimOrphans();
    // Removes the claimed copies (restored or refused).
    void DiscardClaimed();
    // Releases the claimed copies unchanged, for the next start.
    void ReleaseClaimed();
    // Moves a copy that cannot be read out of the way, so it is never offered
    // again; returns where it went.
    QString SetAside(const QString& copyPath);

private:
    QString CopyPath(int key) const;
    QString InfoPath(int key) const;

    QString folder_;
    QString instance_;
    std::unique_ptr<QLockFile> lock_;
    struct Claim {
        QString Dir;
        std::unique_ptr<QLockFile> Lock;
    };
    std::vector<Claim> claimed_;
};
