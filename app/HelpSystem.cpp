#include "app/HelpSystem.h"

#include "app/HelpCollection.h"
#include "app/HelpWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>

namespace {

QPointer<HelpWindow> TheWindow;

// The search and result panes of Qt's help module come with German texts.
void InstallHelpTranslation()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qt_help_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

HelpWindow* Window(QWidget* parent)
{
    if (TheWindow)
        return TheWindow;
    const HelpCollection collection = PrepareHelpCollection();
    if (!collection.Ok()) {
        QMessageBox::warning(parent, QStringLiteral("Fehler"),
                             QStringLiteral("Die Hilfe kann nicht geladen werden.\n") + collection.Error);
        return nullptr;
    }
    InstallHelpTranslation();
    TheWindow = new HelpWindow(collection.CollectionFile);
    // The help never keeps the program running on its own.
    TheWindow->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, TheWindow, &QObject::deleteLater);
    return TheWindow;
}

// A modal dialog blocks every window but its own. When one asks for help,
// the help window moves under it, so that it can be read and used meanwhile.
void KeepUsable(HelpWindow* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window || window->parentWidget() == modal)
        return;
    const bool shown = window->isVisible();
    const QRect geometry = window->geometry();
    window->setParent(modal, Qt::Window);
    if (shown)
        window->setGeometry(geometry);
}

void Present(QWidget* parent, HelpWindow::Tab tab, const QString& page = QString())
{
    HelpWindow* window = Window(parent);
    if (!window)
        return;
    KeepUsable(window);
    if (!page.isEmpty())
        window->ShowPage(page);
    window->Present(tab);
}

} // namespace

void ShowHelpContents(QWidget* parent)
{
    Present(parent, HelpWindow::Tab::Contents);
}

void ShowHelpSearch(QWidget* parent)
{
    Present(parent, HelpWindow::Tab::Index);
}

void ShowHelpOnHelp(QWidget* parent)
{
    Present(parent, HelpWindow::Tab::Contents, QStringLiteral("hilfe-benutzen.html"));
}

bool ShowHelpTopic(QWidget* parent, const QString& contextString)
{
    HelpWindow* window = Window(parent);
    if (!window || !window->ShowTopic(contextString))
        return false;
    KeepUsable(window);
    window->Present(HelpWindow::Tab::Contents);
    return true;
}

HelpWindow* ExistingHelpWindow()
{
    return TheWindow;
}

void CloseHelp()
{
    delete TheWindow;
}
