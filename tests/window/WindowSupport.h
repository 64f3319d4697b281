#pragma once

#include "model/Blocks.h"
#include "model/MemoryStream.h"
#include "model/Sequence.h"
#include "platform/Questions.h"
#include "window/DiagramWindow.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The main window as far as diagram windows see it: answers and counts.
class FakeHost final : public DiagramHost {
public:
    int Tool = ToolSelect;
    MemoryStream Transfer;
    std::optional<CaseShape> CaseAnswer;
    bool SaveSucceeds = false;
    std::vector<TMDIChild*> Windows; // leave paste mode together (set by a test)
    int LeavePasteCalls = 0;
    int UpdateCalls = 0;
    int SaveCalls = 0;
    int CaseQuestions = 0;
    int Activations = 0;

    int CurrentTool() const override { return Tool; }
    void LeavePasteMode() override
    {
        ++LeavePasteCalls;
        for (TMDIChild* w : Windows)
            w->SetToolCursor(Tool);
    }
    void UpdateCommandStates() override { ++UpdateCalls; }
    MemoryStream& TransferStream() override { return Transfer; }
    std::optional<CaseShape> AskCaseShape() override
    {
        ++CaseQuestions;
        return CaseAnswer;
    }
    void SaveDocument(TMDIChild& window) override
    {
        ++SaveCalls;
        if (SaveSucceeds)
            window.Struktogramm().Modified = false;
    }
    void WindowActivated(TMDIChild&) override { ++Activations; }
};

// Answers every question the same way and remembers what was asked.
class FakeQuestions final : public pf::Questions {
public:
    explicit FakeQuestions(pf::Answer answer)
        : answer_(answer)
    {
        pf::SetUserQuestions(this);
    }
    ~FakeQuestions() override { pf::SetUserQuestions(nullptr); }
    FakeQuestions(const FakeQuestions&) = delete;
    FakeQuestions& operator=(const FakeQuestions&) = delete;

    pf::Answer AskYesNoCancel(QWidget*, const QString& text) override
    {
        Asked.push_back(text);
        return answer_;
    }
    void ShowError(QWidget*, const QString& text) override { Errors.push_back(text); }

    std::vector<QString> Asked;
    std::vector<QString> Errors;

private:
    pf::Answer answer_;
};

// A shown diagram window of 640 x 480 over a fake host, active.
struct WindowFixture : ::testing::Test {
    FakeHost host;
    std::unique_ptr<TMDIChild> w;

    void SetUp() override { w = NewWindow(); }
    void TearDown() override { w.reset(); }

    std::unique_ptr<TMDIChild> NewWindow()
    {
        auto window = std::make_unique<TMDIChild>(host);
        window->resize(640, 480);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->FormActivate();
        return window;
    }

    QWidget* Client() { return w->viewport(); }
    TStruktogramm& Top() { return w->Struktogramm(); }

    // Lays the page out and paints, as the screen does, into an image of the
    // client area; the sequence then stands where the paint put it.
    QImage Paint(TMDIChild& window, qreal ratio = 1.0)
    {
        QImage image(window.viewport()->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::red);
        QPainter painter(&image);
        window.PaintClient(painter, window.viewport()->rect());
        return image;
    }
    QImage Paint() { return Paint(*w); }

    // Appends a statement block; without text it is an empty placeholder.
    TElement& AddBlock(const QString& text)
    {
        auto e = CreateElement(ElementKind::Block);
        if (!text.isEmpty())
            e->Lines = QStringList{text};
        TStruktogramm& top = Top();
        top.Append(std::move(e));
        top.Layout();
        Paint();
        return top.At(top.Count() - 1);
    }

    // The client pixel of the middle of an element, or of a point relative
    // to its top-left corner.
    QPoint Middle(const TElement& e) const
    {
        return w->DiagramToClient(pf::Point{e.Left + e.Width / 2, e.Top + e.Height / 2});
    }
    QPoint Inside(const TElement& e, Coord dx, Coord dy) const
    {
        return w->DiagramToClient(pf::Point{e.Left + dx, e.Top + dy});
    }

    void Click(int tool, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        host.Tool = tool;
        QTest::mouseClick(Client(), button, Qt::NoModifier, at);
    }
    // Press, move in two steps, no release.
    void PressAndDrag(QPoint from, QPoint to)
    {
        QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(Client(), (from + to) / 2);
        QTest::mouseMove(Client(), to);
    }
    void Drag(QPoint from, QPoint to)
    {
        PressAndDrag(from, to);
        QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // The texts or kinds of a sequence's elements, top to bottom.
    static std::vector<ElementKind> Kinds(const TStruktogramm& s)
    {
        std::vector<ElementKind> out;
        for (int i = 0; i < s.Count(); ++i)
            out.push_back(s.At(i).Kind());
        return out;
    }
    static QStringList Texts(const TStruktogramm& s)
    {
        QStringList out;
        for (int i = 0; i < s.Count(); ++i)
            out << s.At(i).Lines.join(QLatin1Char('|'));
        return out;
    }
};
