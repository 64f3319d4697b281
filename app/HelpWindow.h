#pragma once

#include <QMainWindow>

class HelpBrowser;
class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QLabel;
struct QHelpLink;

// The help window: contents, keyword index and full-text search on the left,
// the page on the right. The program keeps one of it (HelpSystem).
class HelpWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum class Tab { Contents, Index, Search };

    explicit HelpWindow(const QString& collectionFile, QWidget* parent = nullptr);

    // Brings the window up on the given tab; the index tab focuses its
    // keyword field. The start page is shown if no page is shown yet.
    void Present(Tab tab);
    // Shows a page of the help by its file name, e.g. "index.html".
    void ShowPage(const QString& page);
    // Shows the topic with this context string (see the ids in
    // help/quelbrix.qhp); false, showing nothing, when there is none.
    bool ShowTopic(const QString& contextString);
    void ShowLink(const QUrl& url);

    // The search tab can search once the full-text index has been built.
    bool SearchIndexReady() const { return IndexReady; }

    QHelpEngine* Engine() const { return HelpEngine; }
    HelpBrowser* Browser() const { return Page; }
    QTabWidget* Tabs() const { return Sidebar; }
    QLineEdit* KeywordField() const { return Keyword; }

signals:
    void SearchIndexBuilt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeIndexTab();
    QWidget* MakeSearchTab();
    void ShowIndexMatches(const QList<QHelpLink>& documents, const QString& keyword);
    void Search();
    void SyncContents(const QUrl& url);

    QHelpEngine* HelpEngine;
    HelpBrowser* Page;
    QTabWidget* Sidebar;
    QLineEdit* Keyword = nullptr;
    QLabel* SearchState = nullptr;
    bool IndexReady = false;
};
