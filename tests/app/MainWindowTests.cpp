#include "AppSupport.h"

#include "app/Clock.h"
#include "app/Translations.h"
#include "app/ZoomText.h"
#include "persist/TransferStream.h"

#include <QAction>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <set>

namespace {

using C = Command;

struct MainScene : AppScene {
    QToolButton& PaletteButton(int tool)
    {
        auto* bar = form.findChild<QToolBar*>(QStringLiteral("ToolPalette"));
        return *qobject_cast<QToolButton*>(bar->widgetForAction(&form.PaletteAction(tool)));
    }

    static Qt::CursorShape CursorOf(TMDIChild& w) { return w.viewport()->cursor().shape(); }

    // Copies an element "A" of a new window into the transfer stream.
    TMDIChild& WindowWithCopiedBlock()
    {
        TMDIChild& w = NewWindow();
        SelectByClick(w, AddBlock(w, QStringLiteral("A")));
        form.EditCopy();
        EXPECT_FALSE(form.TransferStream().IsEmpty());
        return w;
    }

    void ExpectPasteMode(bool on)
    {
        EXPECT_EQ(form.CommandCaption(C::EditPaste),
                  on ? QString::fromUtf8("&Einfügemodus verlassen") : QString::fromUtf8("&Einfügen"));
        EXPECT_EQ(form.PasteButton().isChecked(), on);
        for (TMDIChild* w : form.DiagramWindows()) {
            EXPECT_EQ(w->InPasteMode(), on);
            if (on) {
                EXPECT_EQ(CursorOf(*w), Qt::DragMoveCursor);
            }
        }
    }
};

struct MainWindow : ::testing::Test, MainScene {};

TEST_F(MainWindow, PaletteChoosesTheToolAndTheCursorOfEveryWindow)
{
    TMDIChild& first = NewWindow();
    TMDIChild& second = NewWindow();
    for (int tool = ToolExit; tool >= ToolSelect; --tool) {
        SCOPED_TRACE(tool);
        QTest::mouseClick(&PaletteButton(tool), Qt::LeftButton);
        EXPECT_EQ(form.CurrentTool(), tool);
        for (int other = ToolSelect; other <= ToolExit; ++other)
            EXPECT_EQ(form.PaletteAction(other).isChecked(), other == tool);
        const Qt::CursorShape expected = tool == ToolText ? Qt::IBeamCursor : Qt::ArrowCursor;
        EXPECT_EQ(CursorOf(first), expected);
        EXPECT_EQ(CursorOf(second), expected);
    }
    // A window made while the text tool is in force starts with its cursor.
    QTest::mouseClick(&PaletteButton(ToolText), Qt::LeftButton);
    EXPECT_EQ(CursorOf(NewWindow()), Qt::IBeamCursor);
}

TEST_F(MainWindow, PaletteClickEndsPasteMode)
{
    WindowWithCopiedBlock();
    NewWindow();
    form.EditPaste();
    ExpectPasteMode(true);

    QTest::mouseClick(&PaletteButton(ToolIf), Qt::LeftButton);

    ExpectPasteMode(false);
    for (TMDIChild* w : form.DiagramWindows())
        EXPECT_EQ(CursorOf(*w), Qt::ArrowCursor);
    EXPECT_EQ(form.CurrentTool(), ToolIf);
}

TEST(MainWindowCommands, AreEnabledByWindowsSelectionUndoAndTransferStream)
{
    const std::set<C> always = {C::FileNew, C::FileOpen, C::FileExamples, C::FileImport, C::FileExit, C::HelpContents,
                                C::HelpSearch, C::HelpHowToUse, C::HelpAbout, C::FormatOperatorSymbols};
    const std::set<C> withWindow = {C::FileSave, C::FileSaveAs, C::FileClose, C::FilePrint, C::FilePreview,
                                    C::FilePrintSetup, C::GraphCopy, C::FormatStrukt, C::FormatFitPage, C::WindowTile, C::EditSelectAll,
                                    C::WindowCascade, C::WindowArrange};
    auto join = [](std::initializer_list<std::set<C>> parts) {
        std::set<C> all;
        for (const auto& p : parts)
            all.insert(p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* name;
        std::function<void(MainScene&)> arrange;
        std::set<C> enabled;
    };
    const std::vector<Case> cases = {
        {"no window", [](MainScene&) {}, always},
        {"an empty window", [](MainScene& t) { t.NewWindow(); }, join({always, withWindow})},
        {"after an insertion (undo snapshot)",
         [](MainScene& t) { t.AddBlock(t.NewWindow(), QStringLiteral("A")); },
         join({always, withWindow, {C::EditUndo}})},
        {"a selected element",
         [](MainScene& t) {
             TMDIChild& w = t.NewWindow();
             t.SelectByClick(w, t.AddBlock(w, QStringLiteral("A")));
         },
         join({always, withWindow, {C::EditUndo, C::EditCut, C::EditCopy, C::EditDelete, C::FormatBlock}})},
        {"after a copy",
         [](MainScene& t) { t.WindowWithCopiedBlock(); },
         join({always, withWindow,
               {C::EditUndo, C::EditCut, C::EditCopy, C::EditDelete, C::FormatBlock, C::EditPaste}})},
        {"after undo in the window",
         [](MainScene& t) {
             t.AddBlock(t.NewWindow(), QStringLiteral("A"));
             t.form.EditUndo();
         },
         join({always, withWindow, {C::EditRedo}})},
        {"after undo and redo",
         [](MainScene& t) {
             t.AddBlock(t.NewWindow(), QStringLiteral("A"));
             t.form.EditUndo();
             t.form.EditRedo();
         },
         join({always, withWindow, {C::EditUndo}})},
        {"the last window closed",
         [](MainScene& t) {
             t.NewWindow();
             t.form.FileCloseItemClick();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         always},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainScene t;
        c.arrange(t);
        for (const CommandRow& row : CommandTable())
            EXPECT_EQ(t.form.CommandAction(row.Id).isEnabled(), c.enabled.count(row.Id) == 1) << row.Name;
        const bool windows = c.enabled.count(C::FileSave) == 1;
        EXPECT_EQ(t.form.ZoomBox().isEnabled(), windows);
        EXPECT_EQ(t.form.PasteButton().isEnabled(), c.enabled.count(C::EditPaste) == 1);
        for (int tool = ToolSelect; tool <= ToolExit; ++tool)
            EXPECT_TRUE(t.form.PaletteAction(tool).isEnabled());
    }
}

TEST_F(MainWindow, CommandStatesFollowTheActiveWindowAndTheFocus)
{
    TMDIChild& selected = NewWindow();
    SelectByClick(selected, AddBlock(selected, QStringLiteral("A")));
    TMDIChild& plain = NewWindow();
    QAction& cut = form.CommandAction(C::EditCut);
    EXPECT_FALSE(cut.isEnabled());
    Activate(selected);
    EXPECT_TRUE(cut.isEnabled());
    Activate(plain);
    EXPECT_FALSE(cut.isEnabled());

    // A change nobody reported shows once the focus moves.
    plain.SelectionSequence = &plain.Struktogramm();
    form.ZoomBox().setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(cut.isEnabled());
    plain.SelectionSequence = nullptr;
    plain.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(cut.isEnabled());
}

TEST_F(MainWindow, ZoomBoxTakesANumberFrom10To400)
{
    struct Case {
        const char* text;
        int zoom; // percent afterwards
        bool message;
        const char* shown;
    };
    // The window is at 150 % before each case.
    const Case cases[] = {
        {"75", 75, false, "75 %"},         {"125%", 125, false, "125 %"}, {"125 %", 125, false, "125 %"},
        {"  50", 50, false, "50 %"},       {"400 %", 400, false, "400 %"}, {"10", 10, false, "10 %"},
        {"5 %", 150, true, "150 %"},       {"401 %", 150, true, "150 %"}, {"%", 150, true, "150 %"},
        {"", 150, true, "150 %"},          {"1x5", 150, true, "150 %"},   {"-50", 150, true, "150 %"},
        {"99999999999 %", 150, true, "150 %"},
    };
    TMDIChild& w = NewWindow();
    QLineEdit& edit = *form.ZoomBox().lineEdit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w.SetZoom(1.5);
        questions.Errors.clear();
        edit.setText(QString::fromUtf8(c.text));
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(w.Zoom, c.zoom / 100.0);
        EXPECT_EQ(form.ZoomBox().currentText(), QString::fromUtf8(c.shown));
        if (c.message)
            EXPECT_EQ(questions.Errors, std::vector<QString>{ZoomRangeMessage()});
        else
            EXPECT_TRUE(questions.Errors.empty());
    }
    EXPECT_EQ(ZoomRangeMessage(), QString::fromUtf8("Der Zoom-Faktor muß zwischen\n10 und 400 Prozent liegen !"));
}

TEST_F(MainWindow, ZoomBoxFollowsTheActiveWindowAndHandsTheFocusBack)
{
    TMDIChild& first = NewWindow();
    EXPECT_EQ(form.ZoomBox().currentText(), QStringLiteral("100 %"));
    TMDIChild& second = NewWindow();
    QLineEdit& edit = *form.ZoomBox().lineEdit();
    edit.setFocus();
    edit.setText(QStringLiteral("200 %"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(second.Zoom, 2.0);
    EXPECT_DOUBLE_EQ(first.Zoom, 1.0);
    EXPECT_TRUE(second.hasFocus());

    Activate(first);
    EXPECT_EQ(form.ZoomBox().currentText(), QStringLiteral("100 %"));
    Activate(second);
    EXPECT_EQ(form.ZoomBox().currentText(), QStringLiteral("200 %"));

    // An entry chosen from the list with the arrow key: the one after "25 %".
    form.ZoomBox().setCurrentIndex(form.ZoomBox().findText(QStringLiteral("25 %")));
    QTest::keyClick(&form.ZoomBox(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(second.Zoom, 0.33);
    EXPECT_EQ(form.ZoomBox().currentText(), QStringLiteral("33 %"));
}

TEST_F(MainWindow, PasteModeAcrossTwoWindows)
{
    TMDIChild& source = WindowWithCopiedBlock();
    TMDIChild& target = NewWindow();
    AddBlock(target, QStringLiteral("B"));

    form.EditPaste();
    ExpectPasteMode(true);

    Activate(target);
    QTest::mouseClick(target.viewport(), Qt::LeftButton, Qt::NoModifier, Middle(target, target.Struktogramm().At(0)));

    EXPECT_EQ(Texts(target.Struktogramm()), (QStringList{"B", "A"}));
    EXPECT_EQ(Texts(source.Struktogramm()), QStringList{"A"});
    ExpectPasteMode(false);

    // Paste twice: on, then off again; the stream keeps its elements.
    form.EditPaste();
    ExpectPasteMode(true);
    form.EditPaste();
    ExpectPasteMode(false);
    EXPECT_FALSE(form.TransferStream().IsEmpty());

    // The button does the same.
    QTest::mouseClick(&form.PasteButton(), Qt::LeftButton);
    ExpectPasteMode(true);
    QTest::mouseClick(&form.PasteButton(), Qt::LeftButton);
    ExpectPasteMode(false);
}

TEST_F(MainWindow, NothingToPasteKeepsTheButtonUp)
{
    TMDIChild& w = NewWindow();
    ASSERT_TRUE(form.TransferStream().IsEmpty());
    EXPECT_FALSE(form.PasteButton().isEnabled());
    form.PasteButton().setChecked(true); // as a click on it would leave it
    form.EditPaste();
    ExpectPasteMode(false);
    EXPECT_EQ(CursorOf(w), Qt::ArrowCursor);
}

TEST_F(MainWindow, PasteModeEndsWithTheLastWindowInIt)
{
    WindowWithCopiedBlock();
    form.EditPaste();
    ExpectPasteMode(true);
    form.FileCloseItemClick(); // edited: the question is answered "&Nein"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form.DiagramWindows().empty());
    EXPECT_FALSE(form.PasteButton().isChecked());
    EXPECT_EQ(form.CommandCaption(C::EditPaste), QString::fromUtf8("&Einfügen"));

    // A new window is not in paste mode, so the paste command starts it anew.
    NewWindow();
    form.EditPaste();
    ExpectPasteMode(true);
}

TEST_F(MainWindow, EditCommandsWorkOnTheActiveWindow)
{
    TMDIChild& other = NewWindow();
    AddBlock(other, QStringLiteral("X"));
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("A"));
    SelectByClick(w, AddBlock(w, QStringLiteral("B")));

    form.EditCut();
    EXPECT_EQ(Texts(w.Struktogramm()), QStringList{"A"});
    EXPECT_EQ(w.SelectionSequence, nullptr);
    EXPECT_FALSE(form.CommandAction(C::EditCut).isEnabled());
    EXPECT_TRUE(form.CommandAction(C::EditPaste).isEnabled());

    form.EditUndo();
    EXPECT_EQ(Texts(w.Struktogramm()), (QStringList{"A", "B"}));

    SelectByClick(w, w.Struktogramm().At(0));
    form.EditDelete();
    EXPECT_EQ(Texts(w.Struktogramm()), QStringList{"B"});
    EXPECT_EQ(Texts(other.Struktogramm()), QStringList{"X"});
}

TEST_F(MainWindow, ShortCutsReachTheirCommandsAndShowGermanKeyNames)
{
    struct Case {
        C command;
        QKeyCombination key;
        const char* shown;
    };
    const Case cases[] = {
        {C::EditUndo, Qt::CTRL | Qt::Key_Z, "Strg+Z"},       {C::EditCut, Qt::CTRL | Qt::Key_X, "Strg+X"},
        {C::EditCopy, Qt::CTRL | Qt::Key_C, "Strg+C"},       {C::EditPaste, Qt::CTRL | Qt::Key_V, "Strg+V"},
        {C::EditDelete, Qt::CTRL | Qt::Key_Delete, "Strg+Entf"}, {C::GraphCopy, Qt::CTRL | Qt::Key_G, "Strg+G"},
        {C::HelpContents, QKeyCombination(Qt::Key_F1), "F1"}, {C::HelpSearch, Qt::SHIFT | Qt::Key_F1, "Umsch+F1"},
    };
    TMDIChild& w = NewWindow();
    SelectByClick(w, AddBlock(w, QStringLiteral("A")));
    w.setFocus();
    for (const Case& c : cases) {
        QAction& action = form.CommandAction(c.command);
        SCOPED_TRACE(action.objectName().toStdString());
        EXPECT_EQ(action.text().section(QLatin1Char('\t'), 1), QString::fromUtf8(c.shown));
        action.setEnabled(true);
        QSignalSpy triggered(&action, &QAction::triggered);
        QTest::keyClick(&w, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(triggered.count(), 1);
        form.LeavePasteMode();
    }
    // Items without a key show no short-cut column.
    EXPECT_EQ(form.CommandAction(C::FilePrintSetup).text(), QString::fromUtf8("Drucker&einrichtung..."));
}

// The desktop's usual keys: each reaches its command from the diagram window
// (the handlers are cut off, so no dialog opens and nothing ends).
TEST_F(MainWindow, DesktopShortCutsReachTheirCommands)
{
    struct Case {
        C command;
        QKeyCombination key;
        const char* shown; // the menu's short-cut column; empty for a second key
    };
    const Case cases[] = {
        {C::FileNew, Qt::CTRL | Qt::Key_N, "Strg+N"},
        {C::FileOpen, Qt::CTRL | Qt::Key_O, "Strg+O"},
        {C::FileSave, Qt::CTRL | Qt::Key_S, "Strg+S"},
        {C::FileSaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S, "Strg+Umsch+S"},
        {C::FilePrint, Qt::CTRL | Qt::Key_P, "Strg+P"},
        {C::FileClose, Qt::CTRL | Qt::Key_W, "Strg+W"},
        {C::FileExit, Qt::CTRL | Qt::Key_Q, "Strg+Q"},
        {C::EditRedo, Qt::CTRL | Qt::Key_Y, "Strg+Y"},
        {C::EditRedo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ""},
        {C::EditSelectAll, Qt::CTRL | Qt::Key_A, "Strg+A"},
    };
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("A"));
    w.setFocus();
    for (const Case& c : cases) {
        QAction& action = form.CommandAction(c.command);
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        if (*c.shown) {
            EXPECT_EQ(action.text().section(QLatin1Char('\t'), 1), QString::fromUtf8(c.shown));
        }
        action.setEnabled(true);
        QObject::disconnect(&action, &QAction::triggered, &form, nullptr);
        QSignalSpy triggered(&action, &QAction::triggered);
        QTest::keyClick(&w, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(triggered.count(), 1);
    }
}

TEST_F(MainWindow, SelectAllTakesEveryTopLevelElementForCutAndFormat)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("A"));
    AddBlock(w, QStringLiteral("B"));
    AddBlock(w, QStringLiteral("C"));
    w.setFocus();
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(w.SelectionSequence, &w.Struktogramm());
    for (int i = 0; i < w.Struktogramm().Count(); ++i)
        EXPECT_TRUE(w.Struktogramm().At(i).Selected) << i;
    EXPECT_TRUE(form.CommandAction(C::FormatBlock).isEnabled());
    EXPECT_TRUE(form.CommandAction(C::EditCut).isEnabled());

    form.EditCut();
    EXPECT_EQ(w.Struktogramm().Count(), 0) << "everything cut";
    form.EditUndo();
    EXPECT_EQ(Texts(w.Struktogramm()), (QStringList{"A", "B", "C"}));
}

TEST_F(MainWindow, StatusLineShowsTheLongPartOfTheHint)
{
    auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(widget, &event);
    };
    auto* speedBar = form.findChild<QToolBar*>(QStringLiteral("SpeedBar"));
    QWidget* newButton = speedBar->widgetForAction(&form.CommandAction(C::FileNew));

    form.ShowHint(QStringLiteral("vorher"));
    enter(newButton);
    EXPECT_EQ(form.StatusLine().text(), QString());
    EXPECT_EQ(newButton->toolTip(), QStringLiteral("Neu"));
    EXPECT_EQ(form.PasteButton().toolTip(), QString::fromUtf8("Einfügen"));

    auto* palette = form.findChild<QToolBar*>(QStringLiteral("ToolPalette"));
    QWidget* whileButton = palette->widgetForAction(&form.PaletteAction(ToolWhile));
    enter(whileButton);
    EXPECT_EQ(form.StatusLine().text(), QStringLiteral("Kopfgesteuerte Schleife"));
    EXPECT_EQ(whileButton->toolTip(), QStringLiteral("Kopfgesteuerte Schleife"));

    enter(&form.ZoomBox());
    EXPECT_EQ(form.StatusLine().text(), QStringLiteral("Zoom"));

    // A menu item's hint; one without a hint empties the line.
    QMenu* fileMenu = form.menuBar()->actions().at(0)->menu();
    form.menuBar()->setActiveAction(fileMenu->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu));
    fileMenu->setActiveAction(&form.CommandAction(C::FileOpen));
    EXPECT_EQ(form.StatusLine().text(), QString::fromUtf8("Eine bestehende Datei öffnen"));
    fileMenu->setActiveAction(&form.CommandAction(C::FileClose));
    EXPECT_EQ(form.StatusLine().text(), QString());
    fileMenu->close();
}

TEST(Clock, ShowsHourAndTwoDigitMinutes)
{
    struct Case {
        int h, m;
        const char* shown;
    };
    const Case cases[] = {{9, 5, "9 : 05"}, {0, 0, "0 : 00"}, {23, 59, "23 : 59"}, {12, 30, "12 : 30"}};
    for (const Case& c : cases)
        EXPECT_EQ(ClockText(QTime(c.h, c.m, 17)), QString::fromLatin1(c.shown));
}

TEST_F(MainWindow, ClockTicksOnceASecond)
{
    EXPECT_EQ(form.ClockTimer().interval(), 1000);
    EXPECT_TRUE(form.ClockTimer().isActive());
    form.TimePanel().clear();
    const QString before = ClockText(QTime::currentTime());
    form.TimerSignal();
    const QString after = ClockText(QTime::currentTime());
    const QString shown = form.TimePanel().text();
    EXPECT_TRUE(shown == before || shown == after) << shown.toStdString();
}

TEST_F(MainWindow, ArrangePutsMinimisedWindowsAlongTheBottom)
{
    std::vector<QMdiSubWindow*> subs;
    for (int i = 0; i < 3; ++i)
        subs.push_back(qobject_cast<QMdiSubWindow*>(NewWindow().parentWidget()));
    subs[0]->showMinimized();
    subs[2]->showMinimized();
    subs[0]->move(300, 40);
    subs[2]->move(10, 10);

    form.WindowArrange();

    const int bottom = form.MdiArea().viewport()->height();
    EXPECT_EQ(subs[0]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(subs[2]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(subs[0]->x(), 0);
    EXPECT_EQ(subs[2]->x(), subs[0]->width());
    EXPECT_FALSE(subs[1]->isMinimized());
}

TEST_F(MainWindow, NewDiagramsAreCountedAndNamed)
{
    for (int i = 1; i <= 3; ++i) {
        TMDIChild& w = NewWindow();
        const QString title = QStringLiteral("STRUKT%1").arg(i);
        EXPECT_EQ(w.parentWidget()->windowTitle(), title + QStringLiteral(".STR"));
        EXPECT_EQ(w.Document().FileName, title + QStringLiteral(".STR"));
        EXPECT_EQ(w.Document().Title, title);
        EXPECT_FALSE(w.Document().HasFileName);
        EXPECT_TRUE(w.Document().FileDir.isEmpty());
        EXPECT_FALSE(w.Document().IsModified());
        EXPECT_EQ(form.ActiveDiagramWindow(), &w);
    }
    for (int i = 0; i < 3; ++i)
        form.FileCloseItemClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.DiagramWindows().empty());
    EXPECT_TRUE(questions.Asked.empty());

    EXPECT_EQ(NewWindow().windowTitle(), QStringLiteral("STRUKT4.STR"));
    EXPECT_EQ(form.NewFileCounter(), 4);
}

} // namespace

namespace {

TEST(GermanTexts, QtsOwnTextsComeInGerman)
{
    InstallGermanTranslations(*QCoreApplication::instance());
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText), QStringLiteral("Strg+Z"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QLocale().language(), QLocale::German);
}

} // namespace
