#include "BatchExport.h"

#include "Export.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <vector>

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The path a file has on disk, links resolved as far as they exist, for
// telling whether two names mean the same file.
QString Identity(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QFileInfo dir(file.absolutePath());
    const QString base = dir.exists() ? dir.canonicalFilePath() : QDir::cleanPath(dir.absoluteFilePath());
    return base + QLatin1Char('/') + file.fileName();
}

struct Job {
    QString Input;
    QString Output;
    QString Refusal; // why it is not written; empty when it is
};

} // namespace

bool ExportBatch(const QStringList& inputs, const QString& dir, const QString& extension, int dpi, QTextStream& err)
{
    std::vector<Job> jobs;
    QHash<QString, int> inputIds;
    for (const QString& in : inputs)
        inputIds.insert(Identity(in), 0);
    QHash<QString, QList<int>> byOutput;
    for (const QString& in : inputs) {
        const QString out = QDir(dir).filePath(QFileInfo(in).completeBaseName() + QLatin1Char('.') + extension);
        byOutput[Identity(out)].append(static_cast<int>(jobs.size()));
        jobs.push_back(Job{in, out, QString()});
    }
    for (Job& job : jobs)
        if (inputIds.contains(Identity(job.Output)))
            job.Refusal = QStringLiteral("die Ausgabe \u201E%1\u201C w\u00E4re eine der Eingabedateien").arg(Native(job.Output));
    for (const QList<int>& sharing : byOutput) {
        if (sharing.size() < 2)
            continue;
        QStringList names;
        for (int i : sharing)
            names << QStringLiteral("\u201E%1\u201C").arg(Native(jobs[static_cast<std::size_t>(i)].Input));
        for (int i : sharing) {
            Job& job = jobs[static_cast<std::size_t>(i)];
            if (job.Refusal.isEmpty())
                job.Refusal = QStringLiteral("%1 erg\u00E4ben dieselbe Ausgabe \u201E%2\u201C")
                                  .arg(names.join(QStringLiteral(", ")), Native(job.Output));
        }
    }

    // The refusals come first: nothing is written before they are said.
    bool allWritten = true;
    const auto report = [&](const Job& job, const QString& message) {
        err << QStringLiteral("Fehler bei \u201E%1\u201C: %2\n").arg(Native(job.Input), message);
        err.flush();
        allWritten = false;
    };
    for (const Job& job : jobs)
        if (!job.Refusal.isEmpty())
            report(job, job.Refusal + QStringLiteral("; nicht geschrieben."));
    if (!QDir().mkpath(dir)) {
        err << QStringLiteral("Fehler: Der Ordner \u201E%1\u201C kann nicht angelegt werden.\n").arg(Native(dir));
        return false;
    }
    for (const Job& job : jobs) {
        if (!job.Refusal.isEmpty())
            continue;
        const ExportResult result = ExportDocument(job.Input, job.Output, dpi);
        if (!result.Ok)
            report(job, result.Message);
    }
    return allWritten;
}
