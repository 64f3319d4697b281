#include "ExamplesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ExamplesFolderFor(const QString& programDir)
{
    const QString installed = QDir(programDir).filePath(QStringLiteral("../share/quelbrix/examples"));
    for (const QString& candidate : {installed, QStringLiteral(QB_SOURCE_EXAMPLES)})
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    return QString();
}

QString ExamplesFolder() { return ExamplesFolderFor(QCoreApplication::applicationDirPath()); }
