#include "ImportFile.h"

#include "NsdReader.h"
#include "PythonReader.h"
#include "StruktogReader.h"
#include "persist/DocumentFile.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

// No program or diagram from elsewhere comes near this.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

QString NativePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

QByteArray ReadAll(const QString& path)
{
    return ReadInputFile(path, kLargestFile, QStringLiteral("Die Datei %1 ist zu groß zum Einlesen."));
}

QString Utf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        // The line of the first byte the decoder could not take.
        const qsizetype bad = text.indexOf(QChar::ReplacementCharacter);
        const qsizetype line = text.left(bad < 0 ? 0 : bad).count(QLatin1Char('\n')) + 1;
        import::Fail(QStringLiteral("Zeile %1").arg(line), QStringLiteral("Der Text ist nicht in UTF-8 geschrieben."));
    }
    return text;
}

ImportedDiagrams Read(ForeignFormat format, const QByteArray& bytes, const QString& baseName)
{
    switch (format) {
    case ForeignFormat::Python: return ReadPython(Utf8(bytes), baseName);
    case ForeignFormat::Nsd: return ReadNsd(bytes);
    case ForeignFormat::Struktog: return ReadStruktog(bytes, baseName);
    }
    return {};
}

} // namespace

std::optional<ForeignFormat> ForeignFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("py"))
        return ForeignFormat::Python;
    if (suffix == QLatin1String("nsd"))
        return ForeignFormat::Nsd;
    if (suffix == QLatin1String("json"))
        return ForeignFormat::Struktog;
    return std::nullopt;
}

QString ImportedName(const QString& baseName, int n, const QString& extension)
{
    return n == 0 ? QStringLiteral("%1.%2").arg(baseName, extension)
                  : QStringLiteral("%1_%2.%3").arg(baseName).arg(n + 1).arg(extension);
}

ImportedDiagrams ImportFile(const QString& path)
{
    const std::optional<ForeignFormat> format = ForeignFormatOf(path);
    if (!format)
        throw DocumentError(QStringLiteral("Die Datei %1 ist kein Python-Programm und kein Diagramm, das sich "
                                           "einlesen lässt.")
                                .arg(NativePath(path)));
    const QByteArray bytes = ReadAll(path);
    const QFileInfo info(path);
    const QString baseName = info.completeBaseName();
    ImportedDiagrams result;
    try {
        result = Read(*format, bytes, baseName);
    } catch (const DocumentError& e) {
        throw DocumentError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(NativePath(path), e.Message()),
                            e.Why());
    }
    QString dir = info.absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    for (std::size_t i = 0; i < result.Diagrams.size(); ++i) {
        TDocument& doc = *result.Diagrams[i];
        doc.FileDir = dir;
        doc.FileName = ImportedName(baseName, static_cast<int>(i));
        doc.HasFileName = false;
        doc.Struktogramm->Modified = true;
    }
    return result;
}
