// The lists in the main window's menus: the files last opened or saved in
// "Datei" and the open diagram windows in "Fenster". Their entries are made
// once and then only changed, hidden or shown: an entry may be what is
// being chosen while its list changes.
#include "MainWindow.h"

#include "Settings.h"
#include "platform/Questions.h"
#include "window/DiagramWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// "&1 name": the number is the entry's accelerator (up to 9); an "&" of the
// name is shown as it is.
QString NumberedCaption(int number, const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString prefix = number <= 9 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
    return prefix + escaped;
}

std::vector<QAction*> Shown(const std::vector<QAction*>& actions)
{
    std::vector<QAction*> shown;
    for (QAction* action : actions)
        if (action->isVisible())
            shown.push_back(action);
    return shown;
}

} // namespace

// ---- recent files ----------------------------------------------------------------

std::vector<QAction*> TMainForm::RecentFileActions() const { return Shown(recentActions_); }

void TMainForm::NoteRecentFile(const QString& path)
{
    recent_.Add(path);
    recent_.Store(*ProgramSettings());
    UpdateRecentFileMenu();
}

void TMainForm::UpdateRecentFileMenu()
{
    if (recentActions_.empty()) {
        const QList<QAction*> items = fileMenu_->actions();
        QAction* before = items.at(items.indexOf(recentSeparator_) + 1);
        for (int i = 0; i < RecentFiles::Capacity; ++i) {
            auto* action = new QAction(this);
            action->setObjectName(QStringLiteral("RecentFileItem%1").arg(i + 1));
            connect(action, &QAction::triggered, this, [this, action] { OpenRecentFile(action->data().toString()); });
            fileMenu_->insertAction(before, action);
            recentActions_.push_back(action);
        }
    }
    const QStringList& paths = recent_.Paths();
    for (int i = 0; i < RecentFiles::Capacity; ++i) {
        QAction* action = recentActions_.at(static_cast<std::size_t>(i));
        const bool used = i < paths.size();
        action->setVisible(used);
        action->setData(used ? paths.at(i) : QString());
        action->setText(used ? NumberedCaption(i + 1, QFileInfo(paths.at(i)).fileName()) : QString());
        action->setStatusTip(used ? paths.at(i) : QString());
    }
    recentSeparator_->setVisible(!paths.isEmpty());
}

void TMainForm::OpenRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        recent_.Remove(path);
        recent_.Store(*ProgramSettings());
        UpdateRecentFileMenu();
        pf::UserQuestions().ShowError(
            this, QStringLiteral("Die Datei %1 gibt es nicht mehr; sie wird aus der Liste entfernt.").arg(path));
        return;
    }
    OpenFiles({path});
}

// ---- window list -----------------------------------------------------------------

std::vector<QAction*> TMainForm::WindowListActions() const { return Shown(windowActions_); }

void TMainForm::UpdateWindowList()
{
    const std::vector<TMDIChild*> windows = DiagramWindows();
    const TMDIChild* active = ActiveDiagramWindow();
    while (windowActions_.size() < windows.size()) {
        const std::size_t index = windowActions_.size();
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("WindowListItem%1").arg(index + 1));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, index] {
            const std::vector<TMDIChild*> now = DiagramWindows();
            if (index >= now.size())
                return;
            auto* sub = qobject_cast<QMdiSubWindow*>(now[index]->parentWidget());
            if (sub->isMinimized())
                sub->showNormal();
            mdiArea_->setActiveSubWindow(sub);
            now[index]->setFocus();
            UpdateWindowList(); // the check mark stays on the active window
        });
        windowMenu_->addAction(action);
        windowActions_.push_back(action);
    }
    for (std::size_t i = 0; i < windowActions_.size(); ++i) {
        QAction* action = windowActions_[i];
        const bool used = i < windows.size();
        action->setVisible(used);
        action->setText(used ? NumberedCaption(static_cast<int>(i) + 1, windows[i]->windowTitle()) : QString());
        action->setChecked(used && windows[i] == active);
    }
    windowSeparator_->setVisible(!windows.empty());
}
