#pragma once

#include "app/AppSupport.h"
#include "model/Case.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

// The main window with all its dialogs, and the steps of editing a text.
struct TextScene : FullAppScene {
    TEditDlg& Dlg() { return *forms.EditDlg; }
    QPlainTextEdit& Memo() { return *forms.EditDlg->Memo; }

    // A point of the element itself: a case's head, the middle of others.
    static QPoint Inside(TMDIChild& w, const TElement& e)
    {
        if (e.Kind() != ElementKind::Case)
            return Middle(w, e);
        const auto& c = static_cast<const TCase&>(e);
        return w.DiagramToClient(pf::Point{e.Left + e.Width / 2, e.Top + c.HeadHeight / 2});
    }

    // A release with the text tool on the element.
    void ClickText(TMDIChild& w, const TElement& e) { Click(w, ToolText, Inside(w, e)); }

    // Opens the block text dialog for the element; expects it to open.
    void OpenText(TMDIChild& w, const TElement& e)
    {
        ClickText(w, e);
        EXPECT_TRUE(w.TextMode);
        EXPECT_EQ(w.TextElement, &e);
        EXPECT_TRUE(Dlg().isVisible());
    }

    // Types at the end of the memo, with key presses and releases.
    void Type(const QString& text)
    {
        Memo().moveCursor(QTextCursor::End);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&Memo(), Qt::Key_Return);
            QTest::keyClicks(&Memo(), lines[i]);
        }
    }

    // A case with this many branches below the last element of the diagram.
    TCase& AddCase(TMDIChild& w, int count, bool otherwise)
    {
        TStruktogramm& top = w.Struktogramm();
        auto made = std::make_unique<TCase>();
        made->CaseCount = static_cast<std::int16_t>(count);
        made->HasOtherwise = otherwise;
        TCase& c = *made;
        const TElement& last = top.At(top.Count() - 1);
        top.InsertElement(std::move(made), pf::Point{last.Left + last.Width / 2, last.Top + last.Height / 2}, 1);
        top.Layout();
        return c;
    }

    // Unsaved changes are forgotten, so that what a step changes shows.
    static void MarkSaved(TMDIChild& w) { w.Struktogramm().Modified = false; }
};

struct TextMode : ::testing::Test, TextScene {};

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
