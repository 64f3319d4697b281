// The block text dialog: live preview, OK, Cancel, font, case labels,
// characters a document cannot keep, and an element that is gone.
#include "TextModeSupport.h"

#include "app/CaseEditDialog.h"

#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

namespace {

TEST_F(TextMode, KeyReleasesStartThePreviewTimerAndTypingPostponesIt)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    OpenText(w, a);
    EXPECT_EQ(Dlg().Timer.interval(), 1200);
    EXPECT_TRUE(Dlg().Timer.isSingleShot());

    QTest::keyClick(&Memo(), Qt::Key_End);
    ASSERT_TRUE(Dlg().Timer.isActive());
    QTest::qWait(200); // the timer is a coarse one: a few per cent either way
    const int left = Dlg().Timer.remainingTime();
    ASSERT_LT(left, 1200);
    Type(QStringLiteral("x"));
    EXPECT_TRUE(Dlg().Timer.isActive());
    EXPECT_GT(Dlg().Timer.remainingTime(), left);
    // Nothing reached the element before the timer fired.
    EXPECT_EQ(a.Lines, QStringList{QStringLiteral("A")});
}

TEST_F(TextMode, PreviewPutsTheLinesIntoTheElementAndLaysOut)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    TElement& b = AddBlock(w, QStringLiteral("B"));
    OpenText(w, a);
    const Coord height = a.Height;
    Type(QStringLiteral("\nzweite\ndritte\n"));
    MarkSaved(w);

    Dlg().TimerTimer();

    EXPECT_FALSE(Dlg().Timer.isActive());
    EXPECT_EQ(a.Lines, (QStringList{"A", "zweite", "dritte"})); // the last line break adds no line
    EXPECT_GT(a.Height, height);
    EXPECT_EQ(b.Top, a.Top + a.Height);
    EXPECT_TRUE(w.Document().IsModified());
    // Still editing.
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_TRUE(w.TextMode);
    EXPECT_EQ(w.TextElement, &a);
}

TEST_F(TextMode, ClosingWithinTheDelayStoresTheTextAndNoPreviewFollows)
{
    struct Case {
        const char* name;
        std::function<void(TextScene&)> close;
    };
    for (const Case& c :
         {Case{"button", [](TextScene& t) { QTest::mouseClick(t.Dlg().OKBtn, Qt::LeftButton); }},
          Case{"Alt+S",
               [](TextScene& t) {
                   ASSERT_TRUE(QTest::qWaitForWindowActive(&t.Dlg()));
                   QTest::keyClick(t.Dlg().windowHandle(), Qt::Key_S, Qt::AltModifier);
                   // The mnemonic shows the button pressed for a moment first.
                   EXPECT_TRUE(QTest::qWaitFor([&] { return !t.Dlg().isVisible(); }, 1000));
               }}}) {
        SCOPED_TRACE(c.name);
        TMDIChild& w = NewWindow();
        TElement& a = AddBlock(w, QStringLiteral("A"));
        OpenText(w, a);
        Type(QStringLiteral("bc"));
        ASSERT_TRUE(Dlg().Timer.isActive());

        c.close(*this);

        EXPECT_EQ(a.Lines, QStringList{QStringLiteral("Abc")});
        EXPECT_FALSE(Dlg().Timer.isActive());
        EXPECT_FALSE(Dlg().isVisible());
        EXPECT_FALSE(w.TextMode);
        EXPECT_EQ(w.TextElement, nullptr);
        // Whatever the memo holds later reaches no element.
        Memo().setPlainText(QStringLiteral("später"));
        Dlg().TimerTimer();
        EXPECT_EQ(a.Lines, QStringList{QStringLiteral("Abc")});
    }
}

TEST_F(TextMode, WindowSystemShowingTheDialogAgainKeepsTheTypedText)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    OpenText(w, a);
    Type(QStringLiteral("bc"));
    // As when the main window comes back from being minimised.
    QShowEvent shown;
    QSpontaneKeyEvent::setSpontaneous(&shown);
    QApplication::instance()->notify(&Dlg(), &shown); // as delivered, spontaneous
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("Abc"));
    EXPECT_TRUE(Dlg().Timer.isActive());
}

TEST_F(TextMode, EmptyMemoGivesTheElementNoLines)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    OpenText(w, a);
    QTest::keyClick(&Memo(), Qt::Key_Backspace);
    QTest::mouseClick(Dlg().OKBtn, Qt::LeftButton);
    EXPECT_TRUE(a.Lines.isEmpty());
}

TEST_F(TextMode, CancelRestoresTextAndFontAfterPreviewAndFontChange)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    const FontRec before{QStringLiteral("Liberation Sans"), 10, 0};
    a.SetFont(before);
    w.Struktogramm().Layout();
    const Coord height = a.Height;
    QFont offered;
    Dlg().ChooseFont = [&](const QFont& initial, QWidget*) -> std::optional<QFont> {
        offered = initial;
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPointSize(24);
        f.setBold(true);
        return f;
    };
    OpenText(w, a);
    Type(QStringLiteral("\nneu"));
    Dlg().TimerTimer();
    QTest::mouseClick(Dlg().FontBtn, Qt::LeftButton);

    EXPECT_EQ(offered.pointSize(), 10);
    // The font takes effect at once, before OK.
    EXPECT_EQ(a.Font, (FontRec{QStringLiteral("Liberation Serif"), 24, FontRec::Bold}));
    EXPECT_EQ(Memo().font().pointSize(), 24);
    EXPECT_GT(a.Height, height);
    MarkSaved(w);

    QTest::mouseClick(Dlg().CancelBtn, Qt::LeftButton);

    EXPECT_EQ(a.Lines, QStringList{QStringLiteral("A")});
    EXPECT_EQ(a.Font, before);
    EXPECT_EQ(a.Height, height);
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_FALSE(w.TextMode);
    EXPECT_TRUE(w.Document().IsModified());
    // The next dialog shows the element's own font again.
    OpenText(w, a);
    EXPECT_EQ(Memo().font().pointSize(), 10);
    EXPECT_FALSE(Memo().font().bold());
}

TEST_F(TextMode, EscCancelsTheCloseButtonOnlyHides)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    TElement& b = AddBlock(w, QStringLiteral("B"));
    OpenText(w, a);
    Type(QStringLiteral("x"));
    Dlg().TimerTimer();
    Type(QStringLiteral("y"));

    QTest::keyClick(&Memo(), Qt::Key_Escape);

    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_FALSE(w.TextMode);
    EXPECT_FALSE(Dlg().Timer.isActive());
    EXPECT_EQ(a.Lines, QStringList{QStringLiteral("A")});

    // Closed by its title bar the dialog hides and text mode goes on; the
    // next release with the text tool stores the text first.
    OpenText(w, a);
    Type(QStringLiteral("z"));
    Dlg().close();
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_TRUE(w.TextMode);
    EXPECT_EQ(a.Lines, QStringList{QStringLiteral("A")});
    ClickText(w, b);
    EXPECT_EQ(a.Lines, QStringList{QStringLiteral("Az")});
    EXPECT_EQ(w.TextElement, &b);
    EXPECT_TRUE(Dlg().isVisible());
}

TEST_F(TextMode, FontChooserCancelledChangesNothing)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    const FontRec font = a.Font;
    Dlg().ChooseFont = [](const QFont&, QWidget*) -> std::optional<QFont> { return std::nullopt; };
    OpenText(w, a);
    MarkSaved(w);
    QTest::mouseClick(Dlg().FontBtn, Qt::LeftButton);
    EXPECT_EQ(a.Font, font);
    EXPECT_FALSE(w.Document().IsModified());
}

TEST_F(TextMode, OpenedWithOnlyCancelStillCountsAsModified)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    MarkSaved(w);
    OpenText(w, a);
    QTest::mouseClick(Dlg().CancelBtn, Qt::LeftButton);
    EXPECT_TRUE(w.Document().IsModified());
    // Undo brings back the diagram as it was when the dialog opened.
    a.Lines = QStringList{QStringLiteral("geändert")};
    form.EditUndo();
    EXPECT_EQ(Texts(w.Struktogramm()), QStringList{"A"});
}

TEST_F(TextMode, CaseLabelsThroughTheLabelDialog)
{
    struct Case {
        const char* name;
        bool otherwise;
        bool ok;
        QStringList names;     // first column
        QStringList labels;    // of the case afterwards
    };
    const QStringList typed{QStringLiteral("rot"), QString(), QStringLiteral("sonst")};
    for (const Case& c : {Case{"with otherwise, OK", true, true, {"Fall 1", "Fall 2", "Else-Zweig"}, typed},
                          Case{"without otherwise, OK", false, true, {"Fall 1", "Fall 2", "Fall 3"}, typed},
                          Case{"cancelled", true, false, {"Fall 1", "Fall 2", "Else-Zweig"}, {"a", "b", "c"}}}) {
        SCOPED_TRACE(c.name);
        TMDIChild& w = NewWindow();
        AddBlock(w, QStringLiteral("davor"));
        TCase& kase = AddCase(w, 3, c.otherwise);
        kase.Labels = QStringList{"a", "b", "c"};
        w.Struktogramm().Layout();
        OpenText(w, kase);
        MarkSaved(w);

        TCaseEditDlg& labels = *forms.CaseEditDlg;
        bool ran = false;
        QStringList names;
        QStringList shownLabels;
        QTimer::singleShot(0, [&] {
            ran = labels.isVisible();
            for (int r = 0; r < labels.CaseGrid->rowCount(); ++r) {
                names << labels.CaseGrid->item(r, 0)->text();
                shownLabels << labels.CaseGrid->item(r, 1)->text();
                labels.CaseGrid->item(r, 1)->setText(typed[r]);
            }
            (c.ok ? labels.OKBtn : labels.CancelBtn)->click();
        });
        QTest::mouseClick(Dlg().AbfragenBtn, Qt::LeftButton);

        EXPECT_TRUE(ran);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(shownLabels, (QStringList{"a", "b", "c"}));
        EXPECT_EQ(labels.CaseGrid->columnWidth(0), 100);
        EXPECT_EQ(kase.Labels, c.labels);
        EXPECT_EQ(w.Document().IsModified(), c.ok); // laid out after OK
        // The dialog still edits the case's text; Cancel keeps the labels.
        EXPECT_TRUE(Dlg().isVisible());
        QTest::mouseClick(Dlg().CancelBtn, Qt::LeftButton);
        EXPECT_EQ(kase.Labels, c.labels);
    }
}

TEST_F(TextMode, CharactersADocumentCannotKeep)
{
    struct Case {
        const char* name;
        QString typed;
        QString stored;
        QString named; // by the dialog; empty: no message
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    for (const Case& c :
         {Case{"combining mark", QStringLiteral("a\u0308"), QStringLiteral("\u00E4"), QString()},
          Case{"euro sign", QStringLiteral("5 \u20AC"), QStringLiteral("5 \u20AC"), QString()},
          Case{"emoji", QStringLiteral("x") + emoji + QStringLiteral("y"), QStringLiteral("x?y"), emoji},
          Case{"two of them", QStringLiteral("\u4E2D") + emoji + QStringLiteral("\u4E2D"), QStringLiteral("???"),
               QStringLiteral("\u4E2D ") + emoji}}) {
        SCOPED_TRACE(c.name);
        TMDIChild& w = NewWindow();
        TElement& a = AddBlock(w, QStringLiteral("A"));
        OpenText(w, a);
        Memo().setPlainText(c.typed);

        Dlg().TimerTimer();

        EXPECT_EQ(a.Lines, QStringList{c.stored});
        EXPECT_EQ(Dlg().LossLabel->isVisible(), !c.named.isEmpty());
        if (!c.named.isEmpty()) {
            EXPECT_TRUE(Dlg().LossLabel->text().endsWith(c.named)) << Dlg().LossLabel->text().toStdString();
        }
        // The memo keeps what was typed; OK stores the same.
        EXPECT_EQ(Memo().toPlainText(), c.typed);
        QTest::mouseClick(Dlg().OKBtn, Qt::LeftButton);
        EXPECT_EQ(a.Lines, QStringList{c.stored});
        // Shown again, for a text a document keeps, the message is gone.
        OpenText(w, a);
        EXPECT_FALSE(Dlg().LossLabel->isVisible());
        QTest::mouseClick(Dlg().CancelBtn, Qt::LeftButton);
    }
}

TEST_F(TextMode, LinesLongerThanADocumentKeepsAreCut)
{
    const QString x255(255, QLatin1Char('x'));
    const QString x254(254, QLatin1Char('x'));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char* name;
        QString typed;
        QStringList stored;
        QString told; // part of the dialog's message; empty: none
    };
    for (const Case& c :
         {Case{"255 characters", x255 + QStringLiteral("\nkurz"), {x255, "kurz"}, QString()},
          Case{"256 characters", QStringLiteral("kurz\n") + x255 + QStringLiteral("yz"), {"kurz", x255},
               QStringLiteral("mehr als 255 Zeichen")},
          Case{"an emoji counts as one", x254 + emoji, {x254 + QStringLiteral("?")}, emoji}}) {
        SCOPED_TRACE(c.name);
        TMDIChild& w = NewWindow();
        TElement& a = AddBlock(w, QStringLiteral("A"));
        OpenText(w, a);
        Memo().setPlainText(c.typed);
        Dlg().TimerTimer();
        EXPECT_EQ(a.Lines, c.stored);
        EXPECT_EQ(Dlg().LossLabel->isVisible(), !c.told.isEmpty());
        EXPECT_TRUE(Dlg().LossLabel->text().contains(c.told));
        QTest::mouseClick(Dlg().CancelBtn, Qt::LeftButton);
    }
}

// The element being edited may be gone or out of reach while the dialog is
// open; then the dialog's actions touch no element of any window.

struct Gone : TextMode {
    // Two windows; the first edits "A" with "typed" in the memo and the preview due.
    void Arrange()
    {
        first = &NewWindow();
        a = &AddBlock(*first, QStringLiteral("A"));
        second = &NewWindow();
        b = &AddBlock(*second, QStringLiteral("B"));
        Activate(*first);
        OpenText(*first, *a);
        Type(QStringLiteral("typed"));
        Dlg().ChooseFont = [](const QFont&, QWidget*) -> std::optional<QFont> {
            QFont f(QStringLiteral("Liberation Mono"));
            f.setPointSize(30);
            return f;
        };
    }

    // No action of the dialog reaches an element now.
    void ExpectDialogTouchesNothing()
    {
        const auto snapshot = [this] {
            QStringList all;
            for (TMDIChild* w : form.DiagramWindows())
                all << Texts(w->Struktogramm()).join(QLatin1Char('|'));
            return all;
        };
        const QStringList before = snapshot();
        QTest::keyClicks(&Memo(), QStringLiteral("more"));
        Dlg().TimerTimer();
        Dlg().FontBtnClick();
        Dlg().AbfragenBtnClick();
        EXPECT_EQ(snapshot(), before);
        for (TMDIChild* w : form.DiagramWindows())
            for (int i = 0; i < w->Struktogramm().Count(); ++i)
                EXPECT_NE(w->Struktogramm().At(i).Font.Size, 30);
        Dlg().OKBtnClick();
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(Dlg().isVisible());
        Dlg().CancelBtnClick();
        EXPECT_EQ(snapshot(), before);
    }

    TMDIChild* first = nullptr;
    TMDIChild* second = nullptr;
    TElement* a = nullptr;
    TElement* b = nullptr;
};

TEST_F(Gone, AnotherWindowActivated)
{
    Arrange();
    Activate(*second);
    ExpectDialogTouchesNothing();
    EXPECT_EQ(a->Lines, QStringList{QStringLiteral("A")});
    EXPECT_EQ(b->Lines, QStringList{QStringLiteral("B")});
}

TEST_F(Gone, ClosedWhileAnotherWindowIsActiveStoresNothingLater)
{
    for (QPushButton* TEditDlg::*button : {&TEditDlg::OKBtn, &TEditDlg::CancelBtn}) {
        Arrange();
        SCOPED_TRACE((Dlg().*button)->text().toStdString());
        Activate(*second);
        QTest::mouseClick(Dlg().*button, Qt::LeftButton);
        EXPECT_FALSE(Dlg().isVisible());
        EXPECT_FALSE(first->TextMode);
        EXPECT_EQ(first->TextElement, nullptr);
        // The edit commands are the diagram's again.
        Activate(*first);
        SelectByClick(*first, *a);
        form.EditCopy();
        EXPECT_NE(form.TransferStream().Size(), 0);
        // A text tool release on the element opens it afresh.
        ClickText(*first, *a);
        EXPECT_EQ(a->Lines, QStringList{QStringLiteral("A")});
        EXPECT_EQ(Memo().toPlainText(), QStringLiteral("A"));
        QTest::mouseClick(Dlg().CancelBtn, Qt::LeftButton);
    }
}

TEST_F(Gone, TheWindowClosed)
{
    Arrange();
    questions.Answers = {pf::Answer::No};
    form.FileCloseItemClick();
    QApplication::processEvents(); // the window is deleted later
    ASSERT_EQ(form.DiagramWindows().size(), 1u);
    EXPECT_FALSE(Dlg().isVisible());
    ExpectDialogTouchesNothing();
}

TEST_F(Gone, TheLastWindowClosed)
{
    Arrange();
    questions.Answers = {pf::Answer::No, pf::Answer::No};
    form.FileCloseItemClick();
    Activate(*second);
    form.FileCloseItemClick();
    QApplication::processEvents();
    ASSERT_TRUE(form.DiagramWindows().empty());
    ExpectDialogTouchesNothing();
}

TEST_F(Gone, TheDiagramUndoneOrPastedOver)
{
    struct Case {
        const char* name;
        std::function<void(Gone&)> act;
    };
    for (const Case& c : {Case{"undo of the window", [](Gone& t) { t.first->Undo(); }},
                          Case{"paste click on the element",
                               [](Gone& t) {
                                   t.Activate(*t.second);
                                   t.SelectByClick(*t.second, *t.b);
                                   t.form.EditCopy();
                                   t.form.EditPaste();
                                   t.Activate(*t.first);
                                   QTest::mouseClick(t.first->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                     Middle(*t.first, *t.a));
                               }}}) {
        SCOPED_TRACE(c.name);
        Arrange();
        c.act(*this);
        EXPECT_FALSE(first->TextMode);
        EXPECT_EQ(first->TextElement, nullptr);
        EXPECT_FALSE(Dlg().isVisible());
        ExpectDialogTouchesNothing();
        for (TMDIChild* w : form.DiagramWindows())
            w->parentWidget()->close();
        QApplication::processEvents();
    }
}

TEST_F(Gone, DeleteAndUndoCommandsWorkOnTheMemoOnly)
{
    Arrange();
    // Del in the diagram window: nothing is selected in text mode.
    QTest::keyClick(first, Qt::Key_Delete);
    form.EditDelete();
    form.EditUndo();
    EXPECT_TRUE(first->TextMode);
    EXPECT_EQ(first->TextElement, a);
    EXPECT_EQ(Texts(first->Struktogramm()), QStringList{"A"});
    QTest::mouseClick(Dlg().OKBtn, Qt::LeftButton);
    EXPECT_EQ(a->Lines, QStringList{Memo().toPlainText()});
}

// One dialog serves every window: a window that starts editing takes it
// over, and the window that edited before no longer holds it.
TEST_F(Gone, TextToolInAnotherWindowWhileTheDialogIsOpen)
{
    Arrange();
    Activate(*second);
    ClickText(*second, *b);
    ASSERT_TRUE(second->TextMode);
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("B"));
    // What was typed for "A" went into "A" first, as in one window.
    EXPECT_EQ(a->Lines, QStringList{QStringLiteral("Atyped")});
    EXPECT_FALSE(first->TextMode);
    EXPECT_EQ(first->TextElement, nullptr);

    // Back in the first window, the dialog's text (that of "B") stays out of "A".
    Type(QStringLiteral("2"));
    Activate(*first);
    ExpectDialogTouchesNothing();
    EXPECT_EQ(a->Lines, QStringList{QStringLiteral("Atyped")});
    EXPECT_EQ(b->Lines, QStringList{QStringLiteral("B")});
}

// The dialog first appears beside the frame window where the screen leaves
// room, so that it covers nothing of the diagram; else near the frame's right edge.
TEST(BlockTextDialogPlace, BesideTheFrameWhereThereIsRoom)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize dialog(400, 300);
    struct Case {
        const char* name;
        QRect frame;
        QPoint place;
    };
    const Case cases[] = {
        {"room on the right", QRect(0, 0, 1200, 800), QPoint(1208, 120)},
        {"room on the left only", QRect(700, 100, 1220, 800), QPoint(292, 220)},
        {"no room: near the right edge inside", QRect(0, 0, 1920, 1080), QPoint(1496, 120)},
        {"kept on the screen", QRect(0, 900, 1000, 180), QPoint(1008, 780)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstDialogPlace(c.frame, dialog, screen), c.place) << c.name;
}

TEST_F(TextMode, DialogFirstOpensBesideASmallFrameWindow)
{
    const QRect available = form.screen()->availableGeometry();
    form.setGeometry(available.left(), available.top() + 40, available.width() / 3, available.height() / 2);
    TMDIChild& w = NewWindow();
    OpenText(w, AddBlock(w, QStringLiteral("a")));
    EXPECT_GT(Dlg().frameGeometry().left(), form.frameGeometry().right());
}

} // namespace
