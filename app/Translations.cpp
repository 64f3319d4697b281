#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void MakeSystemLocaleGermanForQt()
{
    // The variables in the order Qt takes them for sizes and dates.
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        if (QLocale(QString::fromLatin1(value)).language() == QLocale::German)
            return;
        break;
    }
    static const char kOverriding[] = "LC_ALL";
    const bool wasSet = qEnvironmentVariableIsSet(kOverriding);
    const QByteArray previous = qgetenv(kOverriding);
    qputenv(kOverriding, "de_DE.UTF-8");
    QLocale::system(); // read now, for the rest of the run
    if (wasSet)
        qputenv(kOverriding, previous);
    else
        qunsetenv(kOverriding);
}

void InstallGermanTranslations(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
