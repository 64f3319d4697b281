#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>

// Renders PDF pages with poppler's pdftoppm (scripts/install-deps.sh installs
// it), so that tests can measure what a PDF shows.

inline bool CanRenderPdf() { return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(); }

// The first page of a PDF in grey at dpi; a null image when it cannot be rendered.
inline QImage RenderPdfPage(const QString& pdf, int dpi)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty())
        return {};
    const QString out = pdf + QStringLiteral(".render");
    QProcess process;
    process.start(renderer, {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                             QStringLiteral("-singlefile"), pdf, out});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QImage(out + QStringLiteral(".pgm"));
}

// The box of the image's dark pixels.
inline QRect DarkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
