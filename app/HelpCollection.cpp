#include "app/HelpCollection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHelpEngineCore>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const char* const EmbeddedPages = ":/help/quelbrix.qch";
const char* const Namespace = "de.quelbrix.hilfe";
const char* const VirtualFolder = "doc";

// One folder per version of the pages: a changed help never meets the
// registration or search index of an older one.
QString CacheFolder(const QByteArray& pages)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QByteArray stamp = QCryptographicHash::hash(pages, QCryptographicHash::Sha1).toHex().left(16);
    return base + QStringLiteral("/quelbrix/hilfe-") + QString::fromLatin1(stamp);
}

bool WriteUnlessEqual(const QString& path, const QByteArray& data, QString* error)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data)
        return true;
    existing.close();
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit())
        return true;
    *error = QStringLiteral("%1 kann nicht geschrieben werden (%2).").arg(path, out.errorString());
    return false;
}

} // namespace

HelpCollection PrepareHelpCollection()
{
    HelpCollection result;
    QFile embedded(QString::fromLatin1(EmbeddedPages));
    if (!embedded.open(QIODevice::ReadOnly)) {
        result.Error = QStringLiteral("Die Hilfeseiten fehlen im Programm.");
        return result;
    }
    const QByteArray pages = embedded.readAll();

    const QString folder = CacheFolder(pages);
    if (!QDir().mkpath(folder)) {
        result.Error = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(folder);
        return result;
    }
    // Two programs starting their help at once must not register twice.
    QLockFile lock(folder + QStringLiteral("/.lock"));
    if (!lock.tryLock(10000)) {
        result.Error = QStringLiteral("Der Ordner %1 ist gesperrt.").arg(folder);
        return result;
    }

    const QString qch = folder + QStringLiteral("/quelbrix.qch");
    if (!WriteUnlessEqual(qch, pages, &result.Error))
        return result;

    const QString qhc = folder + QStringLiteral("/quelbrix.qhc");
    QHelpEngineCore core(qhc);
    core.setReadOnly(false);
    if (!core.setupData()) {
        result.Error = core.error();
        return result;
    }
    if (!core.registeredDocumentations().contains(QString::fromLatin1(Namespace))
        && !core.registerDocumentation(qch)) {
        result.Error = core.error();
        return result;
    }
    result.CollectionFile = qhc;
    return result;
}

QUrl HelpPageUrl(const QString& page)
{
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(QString::fromLatin1(Namespace));
    url.setPath(QStringLiteral("/%1/pages/%2").arg(QString::fromLatin1(VirtualFolder), page));
    return url;
}
