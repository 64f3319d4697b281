#include "RecentFiles.h"

#include <QSettings>

namespace {

const char* const Key = "RecentFiles";

} // namespace

void RecentFiles::Add(const QString& path)
{
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > Capacity)
        paths_.removeLast();
}

void RecentFiles::Remove(const QString& path) { paths_.removeAll(path); }

void RecentFiles::Load(const QSettings& settings)
{
    paths_.clear();
    for (const QString& path : settings.value(QLatin1String(Key)).toStringList())
        if (!path.isEmpty() && !paths_.contains(path) && paths_.size() < Capacity)
            paths_.append(path);
}

void RecentFiles::Store(QSettings& settings) const { settings.setValue(QLatin1String(Key), paths_); }
