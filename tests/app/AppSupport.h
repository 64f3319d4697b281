#pragma once

#include "app/AboutBox.h"
#include "app/CaseDialog.h"
#include "app/CaseEditDialog.h"
#include "app/FormatBlockDialog.h"
#include "app/FormatStrukDialog.h"
#include "app/MainWindow.h"
#include "app/PrintCancelDialog.h"
#include "model/Element.h"
#include "model/ModelGlobals.h"
#include "model/Sequence.h"
#include "platform/Questions.h"
#include "window/BlockTextDialog.h"
#include "window/DiagramWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

// Answers the program's questions from queues and remembers what was asked.
// An empty queue answers "&Nein" and cancels the file dialogs.
class AppQuestions : public pf::Questions {
public:
    AppQuestions() { pf::SetUserQuestions(this); }
    ~AppQuestions() override { pf::SetUserQuestions(nullptr); }
    AppQuestions(const AppQuestions&) = delete;
    AppQuestions& operator=(const AppQuestions&) = delete;

    pf::Answer AskYesNoCancel(QWidget*, const QString& text) override
    {
        Asked.push_back(text);
        if (Answers.empty())
            return pf::Answer::No;
        const pf::Answer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    void ShowError(QWidget*, const QString& text) override { Errors.push_back(text); }
    QString AskSaveFileName(QWidget*, const QString& suggested) override
    {
        Suggested.push_back(suggested);
        if (SaveNames.empty())
            return QString();
        const QString name = SaveNames.front();
        SaveNames.pop_front();
        return name;
    }
    QStringList AskOpenFileNames(QWidget*, const QString& folder) override
    {
        ++OpenAsked;
        OpenFolders.push_back(folder);
        if (OpenNames.empty())
            return {};
        const QStringList names = OpenNames.front();
        OpenNames.pop_front();
        return names;
    }

    QStringList AskImportFileNames(QWidget*) override
    {
        if (ImportNames.empty())
            return {};
        const QStringList names = ImportNames.front();
        ImportNames.pop_front();
        return names;
    }
    void ShowNote(QWidget*, const QString& text) override { Notes.push_back(text); }
    QString AskExportFileName(QWidget*, const QString& suggested, const QString& filter) override
    {
        Suggested.push_back(suggested);
        ExportFilter = filter;
        if (ExportNames.empty())
            return QString();
        const QString name = ExportNames.front();
        ExportNames.pop_front();
        return name;
    }
    std::optional<int> AskResolution(QWidget*, int suggested, int, int) override
    {
        ResolutionSuggested.push_back(suggested);
        if (Resolutions.empty())
            return suggested;
        const std::optional<int> dpi = Resolutions.front();
        Resolutions.pop_front();
        return dpi;
    }

    std::deque<pf::Answer> Answers;
    std::deque<QString> ExportNames;             // one path for each export dialog
    std::deque<std::optional<int>> Resolutions;  // one answer for each resolution question
    QString ExportFilter;
    std::vector<int> ResolutionSuggested;
    std::deque<QStringList> ImportNames; // one list of chosen files for each import dialog
    std::vector<QString> Notes;
    std::deque<QString> SaveNames;
    std::deque<QStringList> OpenNames; // one list of chosen files for each open dialog
    int OpenAsked = 0;
    std::vector<QString> OpenFolders; // the folder each open dialog showed
    std::vector<QString> Asked;
    std::vector<QString> Errors;
    std::vector<QString> Suggested;
};

// The main window as the program creates it, shown, with the case dialog.
class AppScene {
public:
    AppScene()
    {
        ResetSelectionGlobals();
        caseDlg = new TCaseDlg(&form);
        form.SetCaseDialog(caseDlg);
        form.resize(1100, 850);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // "Neu", with room enough to click into the top of the sheet.
    TMDIChild& NewWindow()
    {
        form.FileNew();
        TMDIChild* w = form.ActiveDiagramWindow();
        EXPECT_NE(w, nullptr);
        w->parentWidget()->resize(620, 480);
        QApplication::processEvents();
        return *w;
    }

    void Activate(TMDIChild& w)
    {
        form.MdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w.parentWidget()));
        QApplication::processEvents();
    }

    static QPoint Middle(TMDIChild& w, const TElement& e)
    {
        return w.DiagramToClient(pf::Point{e.Left + e.Width / 2, e.Top + e.Height / 2});
    }

    // A click with the tool of that code, through the palette.
    void Click(TMDIChild& w, int tool, QPoint at)
    {
        form.PaletteAction(tool).trigger();
        QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // A statement with this text at the end of the window's diagram, inserted
    // by a click with the statement tool; leaves the select tool in force.
    TElement& AddBlock(TMDIChild& w, const QString& text)
    {
        TStruktogramm& top = w.Struktogramm();
        const QPoint at = top.IsEmpty() ? QPoint(200, 220) : Middle(w, top.At(top.Count() - 1));
        Click(w, ToolBlock, at);
        TElement& e = top.At(top.Count() - 1);
        e.Lines = QStringList{text};
        top.Layout();
        form.PaletteAction(ToolSelect).trigger();
        return e;
    }

    void SelectByClick(TMDIChild& w, const TElement& e)
    {
        Click(w, ToolSelect, Middle(w, e));
    }

    static QStringList Texts(const TStruktogramm& s)
    {
        QStringList texts;
        for (int i = 0; i < s.Count(); ++i)
            texts << s.At(i).Lines.join(QLatin1Char('/'));
        return texts;
    }

    AppQuestions questions;
    TMainForm form;
    TCaseDlg* caseDlg = nullptr;
};

struct AppFixture : ::testing::Test, AppScene {};

// The main window with every dialog of the program, as the program's start
// makes them: created once, owned by the main window, help buttons connected.
class FullAppScene : public AppScene {
public:
    FullAppScene()
    {
        forms.AboutBox = new TAboutBox(&form);
        forms.EditDlg = new TEditDlg(&form);
        forms.FormatBlockDlg = new TFormatBlockDlg(&form);
        forms.CaseDlg = caseDlg;
        forms.CaseEditDlg = new TCaseEditDlg(&form);
        forms.FormatStrukDlg = new TFormatStrukDlg(&form);
        forms.PrintCancelDlg = new TPrintCancelDlg(&form);
        form.SetForms(forms);
    }

    TForms forms;
};
