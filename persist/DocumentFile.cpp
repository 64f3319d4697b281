#include "DocumentFile.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "ElementRecords.h"
#include "IoErrorText.h"
#include "model/Document.h"
#include "model/ModelGlobals.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {

// The diagram format dialog offers 5 % to 400 %.
constexpr double kSmallestScale = 0.05;
constexpr double kLargestScale = 4.0;
// Beyond this a stored scale is nonsense rather than a slightly foreign value.
constexpr double kAbsurdScale = 100.0;
// No document comes near this size; a larger file is refused before it is read.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

// A scale that is not a number, not positive or above 100 (10,000 %) refuses
// the file, with a message in the percent the format dialog shows; any other
// value is brought into the range of the format dialog, so a file from
// elsewhere with 450 % opens at 400 %.
double CheckedScale(double stored)
{
    const auto refuse = [](const QString& what) {
        throw DocumentError(QStringLiteral("Der Maßstab des Struktogramms ist %1.").arg(what),
                            DocumentError::Reason::BadScale);
    };
    if (std::isnan(stored))
        refuse(QStringLiteral("keine Zahl"));
    if (stored <= 0.0)
        refuse(QStringLiteral("nicht größer als 0 %"));
    if (stored > kAbsurdScale)
        refuse(QStringLiteral("zu groß: mehr als 10.000 %"));
    return std::clamp(stored, kSmallestScale, kLargestScale);
}

// Everything the file holds, read before any of it reaches the document.
struct StoredPage {
    Coord DiagramLeft = 0, DiagramTop = 0, DiagramWidth = 0, DiagramHeight = 0;
    Coord TitleLeft = 0, TitleTop = 0;
    bool CenterHorz = false, CenterVert = false;
    double Scale = 1.0;
    QString Title;
    FontRec TitleFont;
    QStringList Comment;
    FontRec CommentFont;
    std::unique_ptr<TStruktogramm> Struktogramm;
};

StoredPage ReadPage(const QByteArray& bytes)
{
    ByteReader r(bytes);
    StoredPage p;
    p.DiagramLeft = r.Int16();
    p.DiagramTop = r.Int16();
    p.DiagramWidth = r.Int16();
    p.DiagramHeight = r.Int16();
    p.TitleLeft = r.Int16();
    p.TitleTop = r.Int16();
    p.CenterHorz = r.Bool();
    p.CenterVert = r.Bool();
    p.Scale = CheckedScale(r.Extended());
    p.Title = r.CountedString();
    p.TitleFont = r.Font();
    p.Comment = r.StringList();
    p.CommentFont = r.Font();
    p.Struktogramm = LoadSequence(r, 0);
    return p; // bytes after the diagram are ignored
}

QString NativePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// Why the last file operation failed, in the user's words: taken from the
// system's error number right after the failing call.
QString LastIoError()
{
    const int err = errno;
    return IoErrorText(err != 0 ? err : EIO);
}

QString DirectoryOf(const QFileInfo& info)
{
    QString dir = info.absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void SetPath(TDocument& doc, const QString& path)
{
    const QFileInfo info(path);
    doc.FileDir = DirectoryOf(info);
    doc.FileName = info.fileName();
    doc.HasFileName = true;
}

[[noreturn]] void CannotWrite(const QString& path, const QString& why)
{
    throw DocumentError(
        QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(NativePath(path), why));
}

// Whether a system error says that no file may be made in the folder: no
// right to it, or a name too long for the temporary file's.
bool NoFileBeside(int error) { return error == EACCES || error == EPERM || error == ENAMETOOLONG; }

// Overwrites an existing file with bytes, keeping its old bytes in memory
// and putting them back if the new ones cannot be written whole. False when
// the file does not exist or may not be written (nothing changed then);
// throws when the writing failed.
bool WriteInPlace(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    // Unbuffered: a failed write leaves nothing pending that would keep the
    // old bytes from going back.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    errno = 0;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        CannotWrite(path, LastIoError());
    const auto put = [&file](const QByteArray& content) {
        return file.seek(0) && file.write(content) == content.size() && file.resize(content.size());
    };
    errno = 0;
    if (put(bytes))
        return true;
    const QString why = LastIoError();
    put(old);
    CannotWrite(path, why);
}

} // namespace

QByteArray WriteDocument(TDocument& doc)
{
    ByteWriter w;
    w.Coord16(doc.DiagramLeft);
    w.Coord16(doc.DiagramTop);
    w.Coord16(doc.DiagramWidth);
    w.Coord16(doc.DiagramHeight);
    w.Coord16(doc.TitleLeft);
    w.Coord16(doc.TitleTop);
    w.Bool(doc.CenterHorz);
    w.Bool(doc.CenterVert);
    w.Extended(doc.Scale);
    w.CountedString(doc.Title);
    w.Font(doc.TitleFont);
    w.StringList(doc.Comment);
    w.Font(doc.CommentFont);
    StoreSequence(w, *doc.Struktogramm, 0);
    doc.Struktogramm->Modified = false;
    return w.Data();
}

void ReadDocument(const QByteArray& bytes, TDocument& doc)
{
    StoredPage p = ReadPage(bytes);
    doc.DiagramLeft = p.DiagramLeft;
    doc.DiagramTop = p.DiagramTop;
    doc.DiagramWidth = p.DiagramWidth;
    doc.DiagramHeight = p.DiagramHeight;
    doc.TitleLeft = p.TitleLeft;
    doc.TitleTop = p.TitleTop;
    doc.CenterHorz = p.CenterHorz;
    doc.CenterVert = p.CenterVert;
    doc.Scale = p.Scale;
    doc.Title = std::move(p.Title);
    doc.TitleFont = p.TitleFont;
    doc.Comment = std::move(p.Comment);
    doc.CommentFont = p.CommentFont;
    doc.Struktogramm = std::move(p.Struktogramm);
    SelectionOwner = nullptr; // it may have pointed into the sequence just replaced
}

QByteArray ReadInputFile(const QString& path, qint64 largest, const QString& tooLarge)
{
    const auto cannotOpen = [&](const QString& why) {
        return DocumentError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden: %2").arg(NativePath(path), why));
    };
    // Qt refuses a folder without asking the system, so there is no error number.
    const QFileInfo info(path);
    if (info.isDir())
        throw cannotOpen(IoErrorText(EISDIR));
    // A device or a pipe is no document: reading one may never end (/dev/zero
    // would fill the memory) or wait for a writer for ever.
    if (info.exists() && !info.isFile())
        throw cannotOpen(IoErrorText(EACCES));
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen(LastIoError());
    if (file.size() > largest)
        throw DocumentError(tooLarge.arg(NativePath(path)));
    errno = 0;
    const QByteArray bytes = file.read(largest + 1);
    if (file.error() != QFileDevice::NoError) {
        const QString why = LastIoError();
        throw DocumentError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(NativePath(path), why));
    }
    if (bytes.size() > largest) // grown while it was read
        throw DocumentError(tooLarge.arg(NativePath(path)));
    return bytes;
}

void LoadDocumentFile(const QString& path, TDocument& doc)
{
    const QByteArray bytes =
        ReadInputFile(path, kLargestFile, QStringLiteral("Die Datei %1 ist zu groß für ein Struktogramm."));
    try {
        ReadDocument(bytes, doc);
    } catch (const DocumentError& e) {
        throw DocumentError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(NativePath(path), e.Message()),
                            e.Why());
    }
    doc.Struktogramm->Layout();
    doc.Struktogramm->Modified = false;
    SetPath(doc, path);
}

void SaveDocumentFile(const QString& path, TDocument& doc)
{
    const bool wasModified = doc.Struktogramm->Modified;
    QByteArray bytes;
    try {
        bytes = WriteDocument(doc);
    } catch (const DocumentError& e) {
        CannotWrite(path, e.Message());
    }
    // WriteDocument cleared Modified; it stays cleared only once the file is complete.
    doc.Struktogramm->Modified = wasModified;

    // The old file is replaced only by a completely written new one; where
    // no file can be made beside it (a folder the user may not write to)
    // but the file itself may be written, it is overwritten in place.
    // (The temporary file may be made without a name and fail only when it
    // gets one, at the commit.)
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const bool noFileBeside = NoFileBeside(errno);
        const QString why = LastIoError();
        if (!(noFileBeside && WriteInPlace(path, bytes)))
            CannotWrite(path, why);
    } else {
        // commit() flushes too, but (Qt 6.4) ignores a failing flush and then
        // puts the cut-off file in place of the old one: flush first and check.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString why = LastIoError();
            file.cancelWriting();
            CannotWrite(path, why);
        }
        errno = 0;
        if (!file.commit()) {
            const bool noFileBeside = NoFileBeside(errno);
            const QString why = LastIoError();
            if (!(noFileBeside && WriteInPlace(path, bytes)))
                CannotWrite(path, why);
        }
    }
    doc.Struktogramm->Modified = false;
    SetPath(doc, path);
}
