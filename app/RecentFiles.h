#pragma once

#include <QStringList>

class QSettings;

// The files last opened or saved, the most recent first, at most Capacity
// of them, each once. Kept in the program's settings between runs.
class RecentFiles {
public:
    static constexpr int Capacity = 4;

    const QStringList& Paths() const { return paths_; }
    // The path goes to the front (from wherever it stood); the oldest beyond
    // the capacity drops out.
    void Add(const QString& path);
    void Remove(const QString& path);

    void Load(const QSettings& settings);
    void Store(QSettings& settings) const;

private:
    QStringList paths_;
};
