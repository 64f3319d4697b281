#include "app/HelpWindow.h"

#include "app/HelpBrowser.h"
#include "app/HelpCollection.h"

#include <QAction>
#include <QCoreApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char* const StartPage = "index.html";

QVBoxLayout* TabLayout(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

} // namespace

HelpWindow::HelpWindow(const QString& collectionFile, QWidget* parent)
    : QMainWindow(parent), HelpEngine(new QHelpEngine(collectionFile, this))
{
    setWindowTitle(QStringLiteral("Quelbrix-Hilfe"));
    HelpEngine->setReadOnly(false);

    // The search engine builds its index once the engine is set up, so it
    // has to exist (and be listened to) before.
    QHelpSearchEngine* search = HelpEngine->searchEngine();
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] {
        IndexReady = false;
        SearchState->show();
        HelpEngine->searchEngine()->queryWidget()->setEnabled(false);
    });
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] {
        IndexReady = true;
        SearchState->hide();
        HelpEngine->searchEngine()->queryWidget()->setEnabled(true);
        emit SearchIndexBuilt();
    });

    Page = new HelpBrowser(HelpEngine, this);
    Sidebar = new QTabWidget;
    QHelpContentWidget* contents = HelpEngine->contentWidget();
    contents->setHeaderHidden(true);
    Sidebar->addTab(contents, QStringLiteral("&Inhalt"));
    Sidebar->addTab(MakeIndexTab(), QStringLiteral("In&dex"));
    Sidebar->addTab(MakeSearchTab(), QStringLiteral("&Suchen"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::ShowLink);
    // A single click opens the entry's page, as help viewers do; the
    // keyboard's Enter and a double click still come through linkActivated.
    connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (const QHelpContentItem* item = HelpEngine->contentModel()->contentItemAt(index))
            if (item->url() != Page->source())
                ShowLink(item->url());
    });
    connect(Page, &QTextBrowser::sourceChanged, this, &HelpWindow::SyncContents);
    connect(HelpEngine->contentModel(), &QHelpContentModel::contentsCreated, this,
            [this] { SyncContents(Page->source()); });

    auto* split = new QSplitter;
    split->addWidget(Sidebar);
    split->addWidget(Page);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 640});
    setCentralWidget(split);

    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* back = bar->addAction(QStringLiteral("&Zurück"), Page, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(Page, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = bar->addAction(QStringLiteral("&Vorwärts"), Page, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(Page, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    bar->addAction(QStringLiteral("S&tartseite"), this, [this] { ShowPage(QString::fromLatin1(StartPage)); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("S&chließen"), this, &QWidget::close)->setShortcut(QKeySequence::Close);

    HelpEngine->setupData();
    search->scheduleIndexDocumentation();
    resize(920, 640);
}

QWidget* HelpWindow::MakeIndexTab()
{
    auto* tab = new QWidget;
    QVBoxLayout* layout = TabLayout(tab);
    auto* label = new QLabel(QStringLiteral("Such&begriff:"));
    Keyword = new QLineEdit;
    Keyword->setClearButtonEnabled(true);
    label->setBuddy(Keyword);
    QHelpIndexWidget* index = HelpEngine->indexWidget();
    layout->addWidget(label);
    layout->addWidget(Keyword);
    layout->addWidget(index, 1);

    connect(Keyword, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    connect(Keyword, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    Keyword->installEventFilter(this);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { ShowLink(document.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this, &HelpWindow::ShowIndexMatches);
    return tab;
}

QWidget* HelpWindow::MakeSearchTab()
{
    auto* tab = new QWidget;
    QVBoxLayout* layout = TabLayout(tab);
    QHelpSearchEngine* search = HelpEngine->searchEngine();
    SearchState = new QLabel(QStringLiteral("Der Suchindex wird aufgebaut …"));
    layout->addWidget(search->queryWidget());
    layout->addWidget(SearchState);
    layout->addWidget(search->resultWidget(), 1);

    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, this, &HelpWindow::Search);
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::ShowLink);
    return tab;
}

// The arrow and page keys in the keyword field move through the index list.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Keyword && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(HelpEngine->indexWidget(), event);
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::Present(Tab tab)
{
    if (Page->source().isEmpty())
        ShowPage(QString::fromLatin1(StartPage));
    Sidebar->setCurrentIndex(static_cast<int>(tab));
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    if (tab == Tab::Index) {
        Keyword->setFocus();
        Keyword->selectAll();
    } else if (tab == Tab::Search) {
        HelpEngine->searchEngine()->queryWidget()->setFocus();
    }
}

void HelpWindow::ShowPage(const QString& page)
{
    ShowLink(HelpPageUrl(page));
}

bool HelpWindow::ShowTopic(const QString& contextString)
{
    const QList<QHelpLink> documents = HelpEngine->documentsForIdentifier(contextString);
    if (contextString.isEmpty() || documents.isEmpty())
        return false;
    ShowLink(documents.first().url);
    return true;
}

void HelpWindow::ShowLink(const QUrl& url)
{
    Page->setSource(url);
}

void HelpWindow::ShowIndexMatches(const QList<QHelpLink>& documents, const QString& keyword)
{
    // A keyword of several topics: the user picks one.
    QMenu choice(this);
    choice.setTitle(keyword);
    for (const QHelpLink& document : documents)
        choice.addAction(document.title)->setData(document.url);
    QHelpIndexWidget* index = HelpEngine->indexWidget();
    const QRect item = index->visualRect(index->currentIndex());
    if (const QAction* chosen = choice.exec(index->viewport()->mapToGlobal(item.bottomLeft())))
        ShowLink(chosen->data().toUrl());
}

void HelpWindow::Search()
{
    QHelpSearchEngine* search = HelpEngine->searchEngine();
    search->search(search->queryWidget()->searchInput());
}

void HelpWindow::SyncContents(const QUrl& url)
{
    QHelpContentWidget* contents = HelpEngine->contentWidget();
    const QModelIndex item = contents->indexOf(url);
    if (item.isValid())
        contents->setCurrentIndex(item);
}
