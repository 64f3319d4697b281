#include "app/HelpBrowser.h"
#include "app/HelpSystem.h"
#include "app/HelpWindow.h"

#include <QDialog>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResult>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr int Patience = 30000; // ms; building the collection and its index

class HelpTest : public ::testing::Test
{
protected:
    // The collection and its search index go to a cache of this test
    // program's own, so that runs in parallel never share one.
    static void SetUpTestSuite()
    {
        static QTemporaryDir cache;
        ASSERT_TRUE(cache.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    }
    void TearDown() override { CloseHelp(); }

    static HelpWindow* OpenContents()
    {
        ShowHelpContents(nullptr);
        return ExistingHelpWindow();
    }
};

QString FileOf(const QUrl& url)
{
    return url.fileName();
}

// Waits until the contents tree has been read from the collection.
bool ContentsReady(HelpWindow* window)
{
    QHelpContentModel* model = window->Engine()->contentModel();
    QSignalSpy created(model, &QHelpContentModel::contentsCreated);
    return model->rowCount() > 0 || created.wait(Patience);
}

bool IndexReady(HelpWindow* window)
{
    QHelpIndexModel* model = window->Engine()->indexModel();
    QSignalSpy created(model, &QHelpIndexModel::indexCreated);
    return model->rowCount() > 0 || created.wait(Patience);
}

struct Topic
{
    const char* Context;
    const char* Title;
    const char* Page;
};

void PrintTo(const Topic& topic, std::ostream* os)
{
    *os << topic.Context;
}

class HelpTopicTest : public HelpTest, public ::testing::WithParamInterface<Topic>
{
};

} // namespace

TEST_P(HelpTopicTest, ContextStringOpensItsPage)
{
    const Topic& topic = GetParam();
    ASSERT_TRUE(ShowHelpTopic(nullptr, QString::fromLatin1(topic.Context)));
    HelpWindow* window = ExistingHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Browser()->documentTitle(), QString::fromUtf8(topic.Title));
    EXPECT_EQ(FileOf(window->Browser()->source()), QString::fromLatin1(topic.Page));
}

INSTANTIATE_TEST_SUITE_P(
    DialogHelpButtons, HelpTopicTest,
    ::testing::Values(Topic{"format_strukt", "Struktogramm-Format festlegen", "d-struktogramm-format.html"},
                      Topic{"format_block", "Blöcke formatieren", "d-bloecke-formatieren.html"},
                      Topic{"case_block", "Case-Block erzeugen und Abfrage-Ergebnisse editieren", "d-case-block.html"},
                      Topic{"text_eingeben", "Block beschriften", "d-block-beschriften.html"}));

TEST_F(HelpTest, UnknownContextStringShowsNothing)
{
    for (const char* context : {"", "format", "gibt_es_nicht", "index.html"}) {
        EXPECT_FALSE(ShowHelpTopic(nullptr, QString::fromLatin1(context))) << context;
        if (HelpWindow* window = ExistingHelpWindow()) {
            EXPECT_FALSE(window->isVisible()) << context;
        }
    }
}

TEST_F(HelpTest, OneWindowOnItsTabs)
{
    HelpWindow* window = OpenContents();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quelbrix-Hilfe"));
    EXPECT_EQ(window->Tabs()->currentIndex(), static_cast<int>(HelpWindow::Tab::Contents));
    EXPECT_EQ(window->Browser()->documentTitle(), QStringLiteral("Willkommen bei Quelbrix"));

    ShowHelpOnHelp(nullptr);
    EXPECT_EQ(ExistingHelpWindow(), window);
    EXPECT_EQ(window->Browser()->documentTitle(), QStringLiteral("Hilfe benutzen"));

    ShowHelpSearch(nullptr);
    EXPECT_EQ(ExistingHelpWindow(), window);
    EXPECT_EQ(window->Tabs()->currentIndex(), static_cast<int>(HelpWindow::Tab::Index));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(window->KeywordField()->hasFocus());
}

// A modal dialog's help button: the help window takes clicks while the
// dialog stays open.
TEST_F(HelpTest, UsableWhileAModalDialogAsks)
{
    for (bool openBefore : {false, true}) {
        if (openBefore)
            OpenContents();
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_TRUE(ShowHelpTopic(&dialog, QStringLiteral("case_block")));
        HelpWindow* window = ExistingHelpWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        QToolButton* home = nullptr;
        for (QAction* action : window->findChild<QToolBar*>()->actions())
            if (action->text() == QStringLiteral("S&tartseite"))
                home = qobject_cast<QToolButton*>(window->findChild<QToolBar*>()->widgetForAction(action));
        ASSERT_NE(home, nullptr);
        // Through the window system, where a modal dialog blocks input.
        const QPoint centre = home->mapTo(window, home->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(window->Browser()->documentTitle(), QStringLiteral("Willkommen bei Quelbrix")) << openBefore;
        dialog.hide();
        CloseHelp();
    }
}

TEST_F(HelpTest, ContentsHaveTheTopLevelEntries)
{
    HelpWindow* window = OpenContents();
    ASSERT_TRUE(ContentsReady(window));
    QHelpContentModel* model = window->Engine()->contentModel();
    QStringList titles;
    for (int row = 0; row < model->rowCount(); ++row)
        titles << model->index(row, 0).data().toString();
    EXPECT_EQ(titles, (QStringList{"Willkommen bei Quelbrix", "Werkzeuge und Elemente", "Die Menüs", "Die Dialoge",
                                   "Mit Struktogrammen arbeiten", "Hilfe benutzen"}));
}

// Every entry of the contents opens a page of its own title, and every
// link on it leads to a page of the help.
TEST_F(HelpTest, EveryEntryOpensItsPageWithWorkingLinks)
{
    HelpWindow* window = OpenContents();
    ASSERT_TRUE(ContentsReady(window));
    QHelpContentModel* model = window->Engine()->contentModel();
    int pages = 0;
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex entry = model->index(row, 0, parent);
            const QHelpContentItem* item = model->contentItemAt(entry);
            window->ShowLink(item->url());
            ++pages;
            EXPECT_EQ(window->Browser()->documentTitle(), item->title()) << item->url().toString().toStdString();
            for (QTextBlock block = window->Browser()->document()->begin(); block.isValid(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QString href = it.fragment().charFormat().anchorHref();
                    if (href.isEmpty())
                        continue;
                    const QUrl target = item->url().resolved(QUrl(href));
                    EXPECT_FALSE(window->Engine()->fileData(target).isEmpty())
                        << href.toStdString() << " on " << item->url().toString().toStdString();
                }
            visit(entry);
        }
    };
    visit(QModelIndex());
    EXPECT_GT(pages, model->rowCount());
}

// One click on an entry of the contents shows its page, as in help viewers.
TEST_F(HelpTest, SingleClickOnContentsOpensThePage)
{
    HelpWindow* window = OpenContents();
    ASSERT_TRUE(ContentsReady(window));
    QHelpContentWidget* contents = window->Engine()->contentWidget();
    QHelpContentModel* model = window->Engine()->contentModel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (int row : {2, 1}) {
        const QModelIndex entry = model->index(row, 0);
        const QRect rect = contents->visualRect(entry);
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        EXPECT_EQ(window->Browser()->documentTitle(), model->contentItemAt(entry)->title());
    }
}

TEST_F(HelpTest, KeywordIndexFindsTopics)
{
    const struct
    {
        const char* Keyword;
        const char* Page;
    } cases[] = {{"Schleife", "w-kopfgesteuerte-schleife.html"},
                 {"Zoom", "a-zoom-skalierung.html"},
                 {"Einfügemodus", "a-ausschneiden-einfuegen.html"},
                 {"Fußgesteuerte Schleife", "w-fussgesteuerte-schleife.html"}};
    HelpWindow* window = OpenContents();
    ASSERT_TRUE(IndexReady(window));
    QHelpIndexWidget* index = window->Engine()->indexWidget();
    for (const auto& c : cases) {
        const QString keyword = QString::fromUtf8(c.Keyword);
        QStringList pages;
        for (const QHelpLink& link : window->Engine()->documentsForKeyword(keyword))
            pages << FileOf(link.url);
        EXPECT_TRUE(pages.contains(QString::fromLatin1(c.Page))) << c.Keyword;

        // Typing the keyword into the index tab selects its entry; the
        // down arrow in the field moves on to the next entry.
        window->KeywordField()->setText(keyword);
        const QModelIndex entry = index->currentIndex();
        EXPECT_EQ(entry.data().toString(), keyword);
        QTest::keyClick(window->KeywordField(), Qt::Key_Down);
        if (entry.row() + 1 < index->model()->rowCount()) {
            EXPECT_EQ(index->currentIndex().row(), entry.row() + 1) << c.Keyword;
        }
    }
}

TEST_F(HelpTest, FullTextSearchFindsWordsOfPages)
{
    const struct
    {
        const char* Word;
        const char* Page;
    } cases[] = {{"Euklid", "beispiel-ggt.html"}, {"Gummiband", "w-auswaehlen.html"}, {"Übereinander", "m-fenster.html"}};
    HelpWindow* window = OpenContents();
    QSignalSpy built(window, &HelpWindow::SearchIndexBuilt);
    ASSERT_TRUE(window->SearchIndexReady() || built.wait(Patience));

    QHelpSearchEngine* search = window->Engine()->searchEngine();
    for (const auto& c : cases) {
        QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
        search->queryWidget()->setSearchInput(QString::fromUtf8(c.Word));
        emit search->queryWidget()->search();
        ASSERT_TRUE(finished.wait(Patience)) << c.Word;
        QStringList pages;
        for (const QHelpSearchResult& hit : search->searchResults(0, search->searchResultCount()))
            pages << FileOf(hit.url());
        EXPECT_TRUE(pages.contains(QString::fromLatin1(c.Page))) << c.Word << ": " << pages.join(' ').toStdString();
    }
}
