// "Fenster" lists the open diagram windows.
#include "AppSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

struct WindowList : AppFixture {
    QStringList Entries()
    {
        QStringList entries;
        for (QAction* a : form.WindowListActions())
            entries << (a->isChecked() ? QStringLiteral("* ") : QStringLiteral("  ")) + a->text();
        return entries;
    }
};

} // namespace

// Numbered in the order the windows were opened, the active one checked;
// choosing an entry activates its window; a closed window leaves the list.
TEST_F(WindowList, NumbersTheWindowsAndChecksTheActiveOne)
{
    QMenu* menu = form.menuBar()->actions().at(3)->menu();
    ASSERT_EQ(menu->title(), QStringLiteral("&Fenster"));
    EXPECT_TRUE(Entries().isEmpty());

    TMDIChild& first = NewWindow();
    NewWindow();
    TMDIChild& third = NewWindow();
    EXPECT_EQ(Entries(), (QStringList{"  &1 STRUKT1.STR", "  &2 STRUKT2.STR", "* &3 STRUKT3.STR"}));
    for (QAction* a : form.WindowListActions())
        EXPECT_TRUE(menu->actions().contains(a));

    form.WindowListActions().at(0)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form.ActiveDiagramWindow(), &first);
    EXPECT_EQ(Entries(), (QStringList{"* &1 STRUKT1.STR", "  &2 STRUKT2.STR", "  &3 STRUKT3.STR"}));

    // The list is made afresh when the menu opens: a new caption shows.
    third.setWindowTitle(QStringLiteral("/tmp/A&B.STR"));
    emit menu->aboutToShow();
    EXPECT_EQ(form.WindowListActions().at(2)->text(), QStringLiteral("&3 /tmp/A&&B.STR"));

    form.FileCloseItemClick(); // the first, active
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit menu->aboutToShow();
    ASSERT_EQ(form.WindowListActions().size(), 2u);
    EXPECT_EQ(form.WindowListActions().at(0)->text(), QStringLiteral("&1 STRUKT2.STR"));
    EXPECT_EQ(form.WindowListActions().at(1)->isChecked() + form.WindowListActions().at(0)->isChecked(), 1);
}
