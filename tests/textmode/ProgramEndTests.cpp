// The program ends while the block text dialog is open: text mode ends while
// every window is whole, and no list of the windows holds one being destroyed.
#include "TextModeSupport.h"

#include "app/CommandTable.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Looks at the main window's list of diagram windows whenever the focus
// moves or the block text dialog hides, and remembers whether every window
// in it was whole, its frame included.
class WindowListProbe : public QObject {
public:
    WindowListProbe(TMainForm& form, QWidget& dialog)
        : form_(form)
    {
        dialog.installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { Look(); });
    }

    int Looks = 0;
    int Broken = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            Look();
        return QObject::eventFilter(watched, event);
    }

private:
    void Look()
    {
        ++Looks;
        for (TMDIChild* w : form_.DiagramWindows())
            if (!dynamic_cast<QMdiSubWindow*>(w->parentWidget()))
                ++Broken;
        if (TMDIChild* active = form_.ActiveDiagramWindow())
            if (!dynamic_cast<QMdiSubWindow*>(active->parentWidget()))
                ++Broken;
    }

    TMainForm& form_;
};

TEST_F(TextMode, EndingTheProgramWithTheDialogOpen)
{
    // Neu, statement tool, click, text tool, click the element, Datei ›
    // Beenden, "Nein".
    form.CommandAction(Command::FileNew).trigger();
    TMDIChild* w = form.ActiveDiagramWindow();
    ASSERT_NE(w, nullptr);
    w->parentWidget()->resize(620, 480);
    QApplication::processEvents();
    Click(*w, ToolBlock, QPoint(200, 220));
    ASSERT_EQ(w->Struktogramm().Count(), 1);
    ClickText(*w, w->Struktogramm().At(0));
    ASSERT_TRUE(Dlg().isVisible());
    WindowListProbe probe(form, Dlg());
    questions.Answers = {pf::Answer::No};

    form.CommandAction(Command::FileExit).trigger();

    EXPECT_EQ(questions.Asked.size(), 1u);
    EXPECT_FALSE(form.isVisible());
    // Text mode is over before any window goes.
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_FALSE(w->TextMode);
    EXPECT_GT(probe.Looks, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(form.DiagramWindows().empty());
    EXPECT_EQ(form.ActiveDiagramWindow(), nullptr);
    EXPECT_EQ(probe.Broken, 0);
}

// A window going in any other way (its frame deleted outright) takes its
// text mode along without the list ever holding it half destroyed.
TEST_F(TextMode, AWindowDeletedWhileItEditsAText)
{
    TMDIChild& first = NewWindow();
    TElement& a = AddBlock(first, QStringLiteral("A"));
    TMDIChild& second = NewWindow();
    AddBlock(second, QStringLiteral("B"));
    Activate(first);
    OpenText(first, a);
    WindowListProbe probe(form, Dlg());

    delete first.parentWidget();

    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_GT(probe.Looks, 0);
    EXPECT_EQ(probe.Broken, 0);
    EXPECT_EQ(form.DiagramWindows(), std::vector<TMDIChild*>{&second});
}

} // namespace
