#include "IoErrorText.h"

#include <cerrno>

QString IoErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Datei nicht gefunden");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return QStringLiteral("Dateizugriff verweigert");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Kapazität des Datenträgers erschöpft");
    default:
        return QStringLiteral("I/O-Fehler %1").arg(errorNumber);
    }
}
