// The main window's diagram windows: creating them, saving their documents,
// closing them, arranging them.
#include "MainWindow.h"

#include "DiagramSubWindow.h"
#include "ExamplesFolder.h"
#include "import/ImportFile.h"
#include "persist/DocumentFile.h"
#include "platform/Questions.h"
#include "window/DiagramWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QMimeData>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include <algorithm>

std::vector<TMDIChild*> TMainForm::DiagramWindows() const
{
    std::vector<TMDIChild*> windows;
    windows.reserve(diagrams_.size());
    for (const DiagramEntry& entry : diagrams_)
        windows.push_back(entry.window);
    return windows;
}

TMDIChild* TMainForm::WindowIn(const QMdiSubWindow* sub) const
{
    // Compared as addresses only: the frame may be one being destroyed.
    for (const DiagramEntry& entry : diagrams_)
        if (entry.sub == sub)
            return entry.window;
    return nullptr;
}

TMDIChild* TMainForm::ActiveDiagramWindow() const { return WindowIn(mdiArea_->currentSubWindow()); }

void TMainForm::SubWindowActivated(QMdiSubWindow* sub)
{
    if (destroying_)
        return;
    if (TMDIChild* w = WindowIn(sub))
        w->FormActivate();
    UpdateCommandStates();
}

TMDIChild& TMainForm::NewDiagramWindow(const QString& caption)
{
    auto* sub = new TDiagramSubWindow([this](QMdiSubWindow* going) {
        diagrams_.erase(std::remove_if(diagrams_.begin(), diagrams_.end(),
                                       [going](const DiagramEntry& e) { return e.sub == going; }),
                        diagrams_.end());
        UpdateCommandStates(); // without it, and nothing else counts it any longer
    });
    auto* window = new TMDIChild(*this);
    sub->setWidget(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The window menu's own keys must not take the command table's (Strg+W is "Schließen").
    auto taken = [this](const QKeySequence& key) {
        return std::any_of(commandActions_.begin(), commandActions_.end(),
                           [&key](const auto& command) { return command.second->shortcuts().contains(key); });
    };
    if (QMenu* menu = sub->systemMenu())
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            keys.removeIf(taken);
            action->setShortcuts(keys);
        }
    diagrams_.push_back(DiagramEntry{sub, window});
    mdiArea_->addSubWindow(sub);
    window->SetToolCursor(currentTool_); // a new window is never in paste mode
    // Most of the frame's area, each new window a step further down and right.
    const QSize area = mdiArea_->viewport()->size();
    const int step = 24 * static_cast<int>((mdiArea_->subWindowList().size() - 1) % 8);
    sub->resize(std::max(area.width() * 9 / 10 - step, 320), std::max(area.height() * 9 / 10 - step, 240));
    sub->move(step, step);
    sub->show();
    mdiArea_->setActiveSubWindow(sub);
    window->setFocus();
    // After the activation, which brings the caption up to date from the
    // document's name; the caller fills that in next.
    window->SetCaption(caption);
    UpdateCommandStates();
    return *window;
}

void TMainForm::FileNew()
{
    ++newFileCounter_;
    const QString title = QStringLiteral("STRUKT%1").arg(newFileCounter_);
    const QString name = title + QStringLiteral(".STR");
    TMDIChild& window = NewDiagramWindow(name);
    window.Document().FileName = name;
    window.Document().Title = title;
    window.viewport()->update();
}

void TMainForm::FileOpen() { OpenFiles(pf::UserQuestions().AskOpenFileNames(this)); }

void TMainForm::FileExamples() { OpenFiles(pf::UserQuestions().AskOpenFileNames(this, ExamplesFolder())); }

void TMainForm::FileImport() { OpenFiles(pf::UserQuestions().AskImportFileNames(this)); }

bool TMainForm::OpenImported(const QString& path)
{
    ImportedDiagrams imported;
    try {
        imported = ImportFile(path);
    } catch (const DocumentError& e) {
        pf::UserQuestions().ShowError(this, e.Message());
        return false;
    }
    for (const std::unique_ptr<TDocument>& doc : imported.Diagrams) {
        TMDIChild& window = NewDiagramWindow(doc->FileName);
        import::MoveDiagramInto(*doc, window.Document());
        window.Struktogramm().Layout();
        window.FormActivate();
        window.viewport()->update();
    }
    UpdateCommandStates();
    if (!imported.Notes.isEmpty()) {
        const int shown = 20;
        QStringList lines = imported.Notes.mid(0, shown);
        if (imported.Notes.size() > shown)
            lines << QStringLiteral("\u2026 und %1 weitere.").arg(imported.Notes.size() - shown);
        pf::UserQuestions().ShowNote(
            this, QStringLiteral("%1 wurde nur angenähert übernommen:\n%2")
                      .arg(QFileInfo(path).fileName(), lines.join(QLatin1Char('\n'))));
    }
    return true;
}

TMDIChild* TMainForm::WindowOfFile(const QString& path) const
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return nullptr;
    for (TMDIChild* w : DiagramWindows()) {
        const TDocument& doc = w->Document();
        if (doc.HasFileName && QFileInfo(doc.FileDir + doc.FileName).canonicalFilePath() == wanted)
            return w;
    }
    return nullptr;
}

int TMainForm::OpenFiles(const QStringList& paths)
{
    int open = 0;
    for (const QString& path : paths) {
        if (TMDIChild* already = WindowOfFile(path)) {
            mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(already->parentWidget()));
            NoteRecentFile(already->Document().FileDir + already->Document().FileName);
            ++open;
            continue;
        }
        const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (ForeignFormatOf(full)) {
            if (OpenImported(full))
                ++open;
            continue;
        }
        TMDIChild& window = NewDiagramWindow(full);
        try {
            LoadDocumentFile(full, window.Document());
        } catch (const DocumentError& e) {
            // No window stays behind for a file that could not be read: saving
            // that empty window would overwrite the file.
            delete window.parentWidget();
            UpdateCommandStates();
            pf::UserQuestions().ShowError(this, e.Message());
            continue;
        }
        // A file keeps the selection it was saved with; a window opens with
        // none, so that what shows selected is what the commands reach.
        window.Struktogramm().DeselectAll();
        window.FormActivate();
        window.viewport()->update();
        NoteRecentFile(full);
        ++open;
    }
    UpdateCommandStates();
    return open;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop is done, so that the program the files came from does
    // not wait while a message about one of them is open.
    QTimer::singleShot(0, this, [this, paths] { OpenFiles(paths); });
}

void TMainForm::FileSave()
{
    if (TMDIChild* w = ActiveDiagramWindow())
        SaveDocument(*w);
}

void TMainForm::FileSaveAs()
{
    if (TMDIChild* w = ActiveDiagramWindow())
        SaveDocumentAs(*w);
}

void TMainForm::SaveDocument(TMDIChild& window)
{
    const TDocument& doc = window.Document();
    if (doc.HasFileName)
        SaveDocumentTo(window, doc.FileDir + doc.FileName);
    else
        SaveDocumentAs(window);
}

void TMainForm::SaveDocumentAs(TMDIChild& window)
{
    const TDocument& doc = window.Document();
    const QString path = pf::UserQuestions().AskSaveFileName(this, doc.FileDir + doc.FileName);
    if (path.isEmpty())
        return;
    // Another window showing that file would otherwise claim a file that no
    // longer holds its diagram, and close without a question.
    TMDIChild* holder = WindowOfFile(path);
    if (holder == &window)
        holder = nullptr;
    if (holder &&
        pf::UserQuestions().AskYesNoCancel(
            this, QStringLiteral("%1 ist in einem anderen Fenster geöffnet. Wird die Datei hier überschrieben, "
                                 "gilt das Struktogramm jenes Fensters als nicht gespeichert. Trotzdem speichern?")
                      .arg(QFileInfo(path).fileName())) != pf::Answer::Yes)
        return;
    SaveDocumentTo(window, path);
    if (window.Document().IsModified())
        return;
    window.SetCaption(window.Document().FileDir + window.Document().FileName);
    if (holder)
        holder->LoseFile();
}

void TMainForm::SaveDocumentTo(TMDIChild& window, const QString& path)
{
    if (!MayOverwriteRestoredFile(window, path))
        return;
    try {
        SaveDocumentFile(path, window.Document());
    } catch (const DocumentError& e) {
        pf::UserQuestions().ShowError(this, e.Message());
        return;
    }
    restoredStamps_.erase(&window);
    DropRecoveryCopy(window);
    NoteRecentFile(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    window.ShowModifiedMark();
}

void TMainForm::FileCloseItemClick()
{
    if (QMdiSubWindow* sub = mdiArea_->currentSubWindow())
        sub->close();
}

void TMainForm::FileExit() { close(); }

bool TMainForm::FormClose()
{
    for (TMDIChild* w : DiagramWindows())
        if (!w->QueryClose())
            return false;
    // Text mode ends while every window is whole: the block text dialog
    // hides now, not from inside a window being destroyed.
    for (TMDIChild* w : DiagramWindows())
        w->ForgetElementPointers();
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        sub->deleteLater();
    DropAllRecoveryCopies(); // a proper end leaves none
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TMainForm::WindowTile() { mdiArea_->tileSubWindows(); }

void TMainForm::WindowCascade()
{
    // Each window at two thirds of the area, one title bar further down and
    // right than the one before; the active one last, on top. Where the next
    // step would leave the area, the cascade starts again at the corner.
    const QSize area = mdiArea_->viewport()->size();
    const QSize size(std::max(area.width() * 2 / 3, 1), std::max(area.height() * 2 / 3, 1));
    QList<QMdiSubWindow*> order;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isMinimized() && !sub->isHidden())
            order << sub;
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (order.removeOne(active))
        order << active;
    int offset = 0;
    for (QMdiSubWindow* sub : order) {
        if (sub->isMaximized())
            sub->showNormal();
        const int step = std::max(sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub), 16) + 4;
        if (offset > 0 && (offset + size.width() > area.width() || offset + size.height() > area.height()))
            offset = 0;
        sub->setGeometry(QRect(QPoint(offset, offset), size));
        sub->raise();
        offset += step;
    }
    if (active)
        mdiArea_->setActiveSubWindow(active);
}

void TMainForm::WindowArrange()
{
    // The minimised windows in rows along the bottom edge, in the order the
    // windows were created, from the left; a full row starts another above it.
    const QSize area = mdiArea_->viewport()->size();
    int x = 0;
    int rowBottom = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            rowBottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, rowBottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}
