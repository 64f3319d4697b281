#pragma once

#include "app/AppSupport.h"

#include "model/Document.h"
#include "persist/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The main window with a folder for the files of one test.
struct FilesScene : AppScene {
    QTemporaryDir dir;

    QString Path(const QString& name) const { return dir.filePath(name); }

    // A diagram file with this title and one statement for each text; the
    // file keeps the statements selected when asked to.
    QString WriteDiagram(const QString& name, const QString& title, const QStringList& texts,
                         bool savedSelected = false) const
    {
        TDocument doc;
        doc.Title = title;
        for (const QString& text : texts) {
            std::unique_ptr<TElement> e = CreateElement(ElementKind::Block);
            e->Lines = QStringList{text};
            e->Selected = savedSelected;
            doc.Struktogramm->Append(std::move(e));
        }
        doc.Struktogramm->Layout();
        const QString path = Path(name);
        SaveDocumentFile(path, doc);
        return path;
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void WriteAll(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static QString Caption(const TMDIChild& w) { return w.parentWidget()->windowTitle(); }

    static bool SamePath(const QString& a, const QString& b)
    {
        return !a.isEmpty() && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
    }

    // Lets the windows that were closed go.
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
