// Releases in a diagram window with the text tool and with the other tools.
#include "TextModeSupport.h"

#include "platform/Rounding.h"

#include <QLineEdit>
#include <QTimer>

namespace {

TEST_F(TextMode, ReleaseOnAnElementOpensTheDialogWithItsTextAndFont)
{
    TMDIChild& w = NewWindow();
    TElement& block = AddBlock(w, QStringLiteral("x := 1"));
    block.Lines << QStringLiteral("y := 2");
    block.SetFont(FontRec{QStringLiteral("Liberation Serif"), 14, FontRec::Bold | FontRec::Italic});
    TCase& kase = AddCase(w, 3, true);
    kase.Lines = QStringList{QStringLiteral("wert")};
    kase.SetFont(FontRec{QStringLiteral("Liberation Sans"), 9, 0});
    // The dialog shows the font at its size in points, whatever the zoom and scale.
    w.Document().Scale = 0.5;
    w.SetZoom(2.0);

    struct Case {
        const char* name;
        TElement* element;
        QString text;
        int points;
        bool bold;
        bool asksLabels;
    };
    TElement& inBranch = kase.Branches.at(1)->At(0);
    inBranch.Lines = QStringList{QStringLiteral("zweig")};
    inBranch.SetFont(FontRec{QStringLiteral("Liberation Mono"), 11, 0});
    w.Struktogramm().Layout();
    for (const Case& c : {Case{"case", &kase, QStringLiteral("wert"), 9, false, true},
                          Case{"block in a branch", &inBranch, QStringLiteral("zweig"), 11, false, false},
                          Case{"block", &block, QStringLiteral("x := 1\ny := 2"), 14, true, false}}) {
        SCOPED_TRACE(c.name);
        OpenText(w, *c.element);
        EXPECT_EQ(Dlg().windowTitle(), QStringLiteral("Block beschriften"));
        EXPECT_EQ(Memo().toPlainText(), c.text);
        EXPECT_EQ(Memo().font().pointSize(), c.points);
        EXPECT_EQ(Memo().font().bold(), c.bold);
        EXPECT_EQ(Dlg().AbfragenBtn->isVisible(), c.asksLabels);
        EXPECT_EQ(Dlg().OriginalLines, c.element->Lines);
        EXPECT_FALSE(Dlg().Timer.isActive());
        Dlg().CancelBtn->click();
        EXPECT_FALSE(Dlg().isVisible());
    }
}

TEST_F(TextMode, ReleaseOnAnotherElementStoresTheTextFirst)
{
    TMDIChild& w = NewWindow();
    TElement& a = AddBlock(w, QStringLiteral("A"));
    TElement& b = AddBlock(w, QStringLiteral("B"));
    OpenText(w, a);
    Type(QStringLiteral("1"));
    ASSERT_TRUE(Dlg().Timer.isActive());

    ClickText(w, b);

    EXPECT_EQ(a.Lines, QStringList{QStringLiteral("A1")});
    EXPECT_TRUE(w.TextMode);
    EXPECT_EQ(w.TextElement, &b);
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("B"));
    EXPECT_EQ(Dlg().OriginalLines, QStringList{QStringLiteral("B")});
    EXPECT_FALSE(Dlg().Timer.isActive());
    // Cancel now restores the second element only.
    Type(QStringLiteral("2"));
    Dlg().CancelBtn->click();
    EXPECT_EQ(Texts(w.Struktogramm()), (QStringList{"A1", "B"}));
}

// Where the title band lies in unscaled diagram units: from the title's top
// (on the page, at the diagram's scale) down to the diagram's top.
static Coord TitleBandTop(TMDIChild& w)
{
    const TStruktogramm& seq = w.Struktogramm();
    return seq.Top + pf::RoundHalfEven((w.Document().TitleTop - seq.Top) / w.Document().Scale);
}

TEST_F(TextMode, ReleaseOnTheTitleBandOpensTheDiagramFormat)
{
    for (const double scale : {1.0, 0.5, 2.0}) {
        SCOPED_TRACE(scale);
        TMDIChild& w = NewWindow();
        TElement& a = AddBlock(w, QStringLiteral("A"));
        w.Document().Title = QStringLiteral("Sortieren");
        w.Document().Scale = scale;
        w.viewport()->repaint(); // lays the page out: the title's place
        OpenText(w, a);
        Type(QStringLiteral("!"));

        const TStruktogramm& seq = w.Struktogramm();
        ASSERT_LT(TitleBandTop(w), seq.Top);
        const QPoint onTitle = w.DiagramToClient(pf::Point{seq.Left + seq.Width / 2, (TitleBandTop(w) + seq.Top) / 2});
        bool shown = false;
        QString title;
        bool textDialogShown = true;
        QTimer::singleShot(0, [&] {
            shown = forms.FormatStrukDlg->isVisible();
            title = forms.FormatStrukDlg->TitelEdit->text();
            textDialogShown = Dlg().isVisible();
            forms.FormatStrukDlg->CancelBtn->click();
        });
        Click(w, ToolText, onTitle);

        EXPECT_TRUE(shown);
        EXPECT_EQ(title, QStringLiteral("Sortieren"));
        // The text being edited was stored before.
        EXPECT_FALSE(textDialogShown);
        EXPECT_EQ(a.Lines, QStringList{QStringLiteral("A!")});
        EXPECT_FALSE(w.TextMode);
        EXPECT_FALSE(forms.FormatStrukDlg->isVisible());
    }
}

TEST_F(TextMode, ReleaseOutsideEveryElementDoesNothing)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("A"));
    MarkSaved(w);
    w.viewport()->repaint(); // lays the page out: the title's place
    const TStruktogramm& seq = w.Struktogramm();
    for (const pf::Point p : {pf::Point{seq.Left + seq.Width / 2, seq.Bottom() + 100},
                              pf::Point{seq.Left + seq.Width + 100, seq.Top + seq.Height / 2},
                              pf::Point{seq.Left + seq.Width / 2, TitleBandTop(w) - 20}}) {
        Click(w, ToolText, w.DiagramToClient(p));
        EXPECT_FALSE(w.TextMode);
        EXPECT_EQ(w.TextElement, nullptr);
        EXPECT_FALSE(Dlg().isVisible());
        EXPECT_FALSE(forms.FormatStrukDlg->isVisible());
        EXPECT_FALSE(w.Document().IsModified());
    }
}

TEST_F(TextMode, ReleaseWithAnotherToolStoresTheTextAndEndsTextMode)
{
    struct Case {
        const char* name;
        int tool;
        QStringList texts; // of the diagram afterwards
    };
    for (const Case& c : {Case{"select", ToolSelect, {"Axyz"}}, Case{"statement", ToolBlock, {"Axyz", ""}},
                          Case{"exit", ToolExit, {"Axyz", ""}}}) {
        SCOPED_TRACE(c.name);
        TMDIChild& w = NewWindow();
        TElement& a = AddBlock(w, QStringLiteral("A"));
        OpenText(w, a);
        Type(QStringLiteral("xyz"));
        MarkSaved(w);

        Click(w, c.tool, Middle(w, a));

        EXPECT_FALSE(w.TextMode);
        EXPECT_EQ(w.TextElement, nullptr);
        EXPECT_FALSE(Dlg().isVisible());
        EXPECT_EQ(Texts(w.Struktogramm()), c.texts);
        EXPECT_TRUE(w.Document().IsModified()); // laid out
        // A preview still due finds no element.
        Dlg().TimerTimer();
        EXPECT_EQ(Texts(w.Struktogramm()), c.texts);
    }
}

} // namespace
