#include "WindowSupport.h"

#include "model/Decision.h"
#include "persist/TransferStream.h"

#include <QDir>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

struct Keys : WindowFixture {
    QScrollBar& H() { return *w->horizontalScrollBar(); }
    QScrollBar& V() { return *w->verticalScrollBar(); }
};

TEST_F(Keys, ScrollTableWithAndWithoutCtrl)
{
    Paint();
    const int hMax = H().maximum();
    const int vMax = V().maximum();
    ASSERT_GT(hMax, 200);
    ASSERT_GT(vMax, 200);
    constexpr int Max = -1; // the scroll bar's maximum
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int h0, v0, h, v;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Case cases[] = {
        {Qt::Key_Down, none, 0, 0, 0, 8},
        {Qt::Key_Down, ctrl, 0, 0, 0, 64},
        {Qt::Key_Up, none, 0, 16, 0, 8},
        {Qt::Key_Up, ctrl, 0, 100, 0, 36},
        {Qt::Key_Right, none, 0, 0, 8, 0},
        {Qt::Key_Right, ctrl, 0, 0, 64, 0},
        {Qt::Key_Left, none, 20, 0, 12, 0},
        {Qt::Key_Left, ctrl, 100, 0, 36, 0},
        {Qt::Key_Left, none, 0, 0, 0, 0}, // at the left edge
        {Qt::Key_PageUp, none, 0, 100, 0, 36},
        {Qt::Key_PageUp, none, 0, 0, 0, 0}, // at the top
        {Qt::Key_PageUp, ctrl, 50, 100, 50, 0},
        {Qt::Key_PageDown, none, 0, 0, 0, 64},
        {Qt::Key_PageDown, ctrl, 0, 0, 0, Max},
        {Qt::Key_End, none, 0, 10, Max, 10},
        {Qt::Key_End, ctrl, 0, 0, Max, Max},
        {Qt::Key_Home, none, 50, 60, 0, 60},
        {Qt::Key_Home, ctrl, 50, 60, 0, 0},
        {Qt::Key_Home, ctrlShift, 50, 60, 0, 60}, // Ctrl with Shift counts as without
        {Qt::Key_Down, ctrlShift, 0, 0, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QKeySequence(c.key | c.mods).toString().toStdString() << " from "
                                        << c.h0 << "," << c.v0);
        H().setValue(c.h0);
        V().setValue(c.v0);
        QTest::keyClick(w.get(), c.key, c.mods);
        EXPECT_EQ(H().value(), c.h == Max ? hMax : c.h);
        EXPECT_EQ(V().value(), c.v == Max ? vMax : c.v);
    }
}

// Keys outside the table are left to the main window's short-cuts.
TEST_F(Keys, OtherKeysPropagate)
{
    for (Qt::Key key : {Qt::Key_A, Qt::Key_F1, Qt::Key_Return}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &event);
        EXPECT_FALSE(event.isAccepted()) << key;
    }
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &down);
    EXPECT_TRUE(down.isAccepted());
}

TEST_F(Keys, EscLeavesPasteModeThroughTheHost)
{
    host.Windows = {w.get()};
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(host.LeavePasteCalls, 0);
    w->SetPasteMode(true);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(host.LeavePasteCalls, 1);
    EXPECT_FALSE(w->InPasteMode());
}

TEST_F(Keys, DelDeletesTheSelectionUndoBringsItBack)
{
    AddBlock("A");
    AddBlock("B");
    QTest::keyClick(w.get(), Qt::Key_Delete); // nothing selected: nothing happens
    EXPECT_EQ(Top().Count(), 2);
    EXPECT_FALSE(w->CanUndo());

    Click(ToolSelect, Middle(Top().At(0)));
    ASSERT_EQ(w->SelectionSequence, &Top());
    const int updates = host.UpdateCalls;
    QTest::keyClick(w.get(), Qt::Key_Delete);
    EXPECT_EQ(Texts(Top()), QStringList{"B"});
    EXPECT_EQ(w->SelectionSequence, nullptr);
    EXPECT_GT(host.UpdateCalls, updates);
    ASSERT_TRUE(w->CanUndo());

    w->Undo();
    EXPECT_EQ(Texts(Top()), (QStringList{"A", "B"}));
    EXPECT_FALSE(w->CanUndo()); // once
}

TEST_F(Keys, KeysAreIgnoredWhileTheRubberBandIsShown)
{
    AddBlock("A");
    Click(ToolSelect, Middle(Top().At(0)));
    ASSERT_TRUE(Top().At(0).Selected);
    V().setValue(0);

    host.Tool = ToolSelect;
    PressAndDrag(QPoint(600, 400), QPoint(620, 440));
    ASSERT_TRUE(w->RubberBandShown);
    QTest::keyClick(w.get(), Qt::Key_Delete);
    QTest::keyClick(w.get(), Qt::Key_Down);
    EXPECT_EQ(Top().Count(), 1);
    EXPECT_EQ(V().value(), 0);
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(620, 440));
}

// Every change that can delete what SelectionSequence and TextElement point
// to leaves them null (the sanitizer build catches a dangling use).
TEST_F(Keys, NoSelectionOutlivesUndoCutOrDelete)
{
    AddBlock("A");
    Click(ToolIf, Middle(Top().At(0)));
    auto& decision = static_cast<TIf&>(Top().At(1));
    decision.YesBranch->At(0).Lines = QStringList{"ja"};
    Top().Layout();
    Paint();
    const QPoint inBranch = Middle(decision.YesBranch->At(0));

    using Change = void (TMDIChild::*)();
    for (Change change : {&TMDIChild::Undo, &TMDIChild::CutSelection, &TMDIChild::DeleteSelection}) {
        // A fresh snapshot of the diagram with the decision, then a
        // selection inside its branch.
        TakeUndoSnapshot(w->Document());
        Click(ToolSelect, inBranch);
        ASSERT_NE(w->SelectionSequence, nullptr);
        ASSERT_NE(w->SelectionSequence, &Top());
        w->TextElement = &Top().At(1);

        (w.get()->*change)();

        EXPECT_EQ(w->SelectionSequence, nullptr);
        EXPECT_EQ(w->TextElement, nullptr);
        w->DeleteSelection(); // reaches nothing freed
        w->CopySelection();
        Paint();
        // Back to the diagram with the decision (after an undo, by redoing
        // the insertion that a further undo takes back).
        w->Undo();
        Paint();
        if (change == &TMDIChild::Undo) {
            w->Redo();
            Paint();
        }
    }
}

struct Closing : WindowFixture {};

TEST_F(Closing, AsksOnlyWhenModifiedAndStaysOpenUnlessSavedOrDeclined)
{
    struct Case {
        const char* name;
        pf::Answer answer;
        bool saveSucceeds;
        bool closes;
        int saves;
    };
    const Case cases[] = {
        {"Ja, saved", pf::Answer::Yes, true, true, 1},
        {"Ja, not saved (no name, dialog cancelled)", pf::Answer::Yes, false, false, 1},
        {"Nein", pf::Answer::No, false, true, 0},
        {"Abbruch", pf::Answer::Cancel, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeQuestions questions(c.answer);
        host.SaveCalls = 0;
        host.SaveSucceeds = c.saveSucceeds;
        w = NewWindow();
        w->Document().FileName = "STRUKT1.STR";
        EXPECT_TRUE(w->QueryClose());
        EXPECT_TRUE(questions.Asked.empty());

        AddBlock("A");
        EXPECT_EQ(w->close(), c.closes);
        EXPECT_EQ(host.SaveCalls, c.saves);
        EXPECT_EQ(questions.Asked, std::vector<QString>{QStringLiteral("Änderungen in STRUKT1.STR speichern?")});
    }
}

struct View : WindowFixture {
    // The first non-white pixel of a row from the left, of a column from the top.
    static int FirstInkInRow(const QImage& image, int y)
    {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
        return -1;
    }
    static int FirstInkInColumn(const QImage& image, int x)
    {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return y;
        return -1;
    }
};

// The sheet's corner lies 100 page units (10 mm on the screen at 100 %)
// inside the client area, twice as far at 200 %.
TEST_F(View, SheetCornersLieTenMillimetresTimesZoomInside)
{
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        w->SetZoom(zoom);
        const QImage image = Paint();
        const int expectedX = qRound(100 * zoom / w->UnitsPerPixelX());
        const int expectedY = qRound(100 * zoom / w->UnitsPerPixelY());
        EXPECT_NEAR(FirstInkInRow(image, 300), expectedX, 1);
        EXPECT_NEAR(FirstInkInColumn(image, 300), expectedY, 1);
        const pf::Point corner = w->CurrentViewMapping().ClientToPage(expectedX, expectedY);
        EXPECT_NEAR(corner.x, 0, w->UnitsPerPixelX() / zoom);
        EXPECT_NEAR(corner.y, 0, w->UnitsPerPixelY() / zoom);
    }
    // Scrolled to the end, the sheet's far corner lies as far inside the
    // client area's: the scroll range is the sheet with 10 mm round it.
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        w->SetZoom(zoom);
        Paint();
        QTest::keyClick(w.get(), Qt::Key_End, Qt::ControlModifier);
        const QImage image = Paint().mirrored(true, true);
        EXPECT_NEAR(FirstInkInRow(image, 300), qRound(100 * zoom / w->UnitsPerPixelX()), 2);
        EXPECT_NEAR(FirstInkInColumn(image, 300), qRound(100 * zoom / w->UnitsPerPixelY()), 2);
    }
    // The screen's figures are sane even where the platform reports nonsense.
    EXPECT_GT(w->UnitsPerPixelX(), 0.5);
    EXPECT_LT(w->UnitsPerPixelX(), 10.0);
}

TEST_F(View, CaptionNamesTheDirectoryOnlyWhenItIsNotTheCurrentOne)
{
    TDocument& doc = w->Document();
    doc.FileName = "DIAGRAMM.STR";
    doc.FileDir = QDir::currentPath() + "/";
    w->UpdateCaption();
    EXPECT_EQ(w->windowTitle(), "DIAGRAMM.STR");
    doc.FileDir = QDir::currentPath() + "/unter/";
    w->FormActivate();
    EXPECT_EQ(w->windowTitle(), doc.FileDir + "DIAGRAMM.STR");
}

TEST_F(View, ActivationMakesTheWindowTheMeasuringContextUntilItIsGone)
{
    const int before = host.Activations;
    w->FormActivate();
    EXPECT_EQ(host.Activations, before + 1);
    EXPECT_EQ(&ActiveContext(), static_cast<MeasuringContext*>(w.get()));
    const MeasuringContext* gone = w.get();
    w.reset();
    EXPECT_NE(&ActiveContext(), gone);
}

} // namespace
