// Recovery copies of unsaved diagrams: written in the background while a
// diagram has unsaved changes, removed when it is saved or closed, and
// offered at the next start when the program did not end properly.
#include "MainWindow.h"

#include "persist/DocumentFile.h"
#include "persist/RecoveryStore.h"
#include "platform/Questions.h"
#include "window/DiagramWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

constexpr int kDefaultAutosaveSeconds = 60;

// "„a.STR“, „b.STR“"
QString QuotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << QStringLiteral("\u201E%1\u201C").arg(n);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

int AutosaveIntervalSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("QUELBRIX_AUTOSAVE_SECONDS", &ok);
    return ok && seconds > 0 ? std::min(seconds, 24 * 3600) : kDefaultAutosaveSeconds;
}

bool TMainForm::EnableRecovery(const QString& folder)
{
    auto store = std::make_unique<RecoveryStore>(folder);
    if (!store->Start())
        return false;
    recovery_ = std::move(store);
    if (!autosave_) {
        autosave_ = new QTimer(this);
        autosave_->setObjectName(QStringLiteral("AutosaveTimer"));
        connect(autosave_, &QTimer::timeout, this, &TMainForm::WriteRecoveryCopies);
    }
    autosave_->start(AutosaveIntervalSeconds() * 1000);
    return true;
}

int TMainForm::RecoveryKeyOf(TMDIChild& window)
{
    const auto found = recoveryKeys_.find(&window);
    if (found != recoveryKeys_.end())
        return found->second;
    const int key = ++lastRecoveryKey_;
    recoveryKeys_[&window] = key;
    // Closing the window, whatever the answer that closed it, drops its copy.
    connect(&window, &QObject::destroyed, this, [this, key](QObject* gone) {
        recoveryKeys_.erase(gone);
        lastCopies_.erase(key);
        restoredStamps_.erase(gone);
        if (recovery_)
            recovery_->Remove(key);
    });
    return key;
}

void TMainForm::WriteRecoveryCopies()
{
    if (!recovery_)
        return;
    for (TMDIChild* w : DiagramWindows()) {
        const int key = RecoveryKeyOf(*w);
        TDocument& doc = w->Document();
        if (!doc.IsModified()) {
            DropRecoveryCopy(*w);
            continue;
        }
        const QByteArray bytes = RecoveryStore::CopyBytes(doc);
        const auto last = lastCopies_.find(key);
        if (bytes.isEmpty() || (last != lastCopies_.end() && last->second == bytes))
            continue; // nothing new since the last copy
        RecoveryInfo info;
        info.Caption = w->Caption();
        if (doc.HasFileName) {
            info.OriginalPath = doc.FileDir + doc.FileName;
            const QFileInfo original(info.OriginalPath);
            if (original.exists())
                info.OriginalModified = original.lastModified();
        }
        if (recovery_->Write(key, bytes, info))
            lastCopies_[key] = bytes;
    }
}

void TMainForm::DropRecoveryCopy(TMDIChild& window)
{
    if (!recovery_)
        return;
    const auto found = recoveryKeys_.find(&window);
    if (found == recoveryKeys_.end())
        return;
    recovery_->Remove(found->second);
    lastCopies_.erase(found->second);
}

void TMainForm::DropAllRecoveryCopies()
{
    if (recovery_)
        recovery_->RemoveAll();
    lastCopies_.clear();
}

void TMainForm::OfferRecovery()
{
    if (!recovery_)
        return;
    const std::vector<RecoveredCopy> copies = recovery_->ClaimOrphans();
    if (copies.empty()) {
        recovery_->DiscardClaimed(); // empty folders of dead programs
        return;
    }
    QStringList names;
    for (const RecoveredCopy& c : copies)
        names << c.Info.Caption;
    pf::Questions& ask = pf::UserQuestions();
    const pf::Answer answer = ask.AskYesNoCancel(
        this, QStringLiteral("Quelbrix wurde nicht ordnungsgemäß beendet. Ungesicherte Änderungen an %1 "
                             "wiederherstellen?")
                  .arg(QuotedList(names)));
    if (answer == pf::Answer::Cancel) {
        recovery_->ReleaseClaimed(); // asked again at the next start
        return;
    }
    if (answer == pf::Answer::No) {
        const pf::Answer sure = ask.AskYesNoCancel(
            this, QStringLiteral("Die ungesicherten Änderungen an %1 werden endgültig gelöscht. Fortfahren?")
                      .arg(QuotedList(names)));
        if (sure == pf::Answer::Yes)
            recovery_->DiscardClaimed();
        else
            recovery_->ReleaseClaimed();
        return;
    }

    for (const RecoveredCopy& c : copies)
        RestoreCopy(c);
    // The restored windows have copies of this program's own before the old ones go.
    WriteRecoveryCopies();
    recovery_->DiscardClaimed();
    UpdateCommandStates();
}

void TMainForm::OpenAtStart(const QStringList& files)
{
    OfferRecovery();
    OpenFiles(files);
}

void TMainForm::RestoreCopy(const RecoveredCopy& copy)
{
    const QString caption = copy.Info.Caption.isEmpty() ? QFileInfo(copy.CopyPath).fileName() : copy.Info.Caption;
    TMDIChild& window = NewDiagramWindow(caption);
    TDocument& doc = window.Document();
    try {
        LoadDocumentFile(copy.CopyPath, doc);
    } catch (const DocumentError& e) {
        delete window.parentWidget();
        const QString aside = recovery_->SetAside(copy.CopyPath);
        pf::UserQuestions().ShowError(
            this, QStringLiteral("Die Sicherungskopie von \u201E%1\u201C ist beschädigt und wird nicht geöffnet (%2). "
                                 "Sie wurde nach \u201E%3\u201C verschoben.")
                      .arg(caption, e.Message(), QDir::toNativeSeparators(aside)));
        return;
    }
    if (copy.Info.OriginalPath.isEmpty()) {
        doc.FileDir = QString();
        doc.FileName = QFileInfo(caption).fileName();
        doc.HasFileName = false;
    } else {
        const QFileInfo original(copy.Info.OriginalPath);
        doc.FileDir = original.absolutePath() + QLatin1Char('/');
        doc.FileName = original.fileName();
        doc.HasFileName = true;
        restoredStamps_[&window] = copy.Info.OriginalModified;
    }
    window.Struktogramm().DeselectAll();
    window.Struktogramm().Modified = true;
    window.FormActivate();
    window.SetCaption(caption);
    window.viewport()->update();
}

bool TMainForm::MayOverwriteRestoredFile(TMDIChild& window, const QString& path)
{
    const auto found = restoredStamps_.find(&window);
    if (found == restoredStamps_.end())
        return true;
    const QFileInfo file(path);
    const QDateTime stamp = found->second;
    const bool changed = file.exists() && (!stamp.isValid() || file.lastModified() != stamp);
    if (!changed)
        return true;
    return pf::UserQuestions().AskYesNoCancel(
               this, QStringLiteral("Die Datei \u201E%1\u201C wurde geändert, nachdem die Sicherungskopie angelegt "
                                    "wurde. Trotzdem speichern und die Datei ersetzen?")
                         .arg(QDir::toNativeSeparators(path)))
           == pf::Answer::Yes;
}
