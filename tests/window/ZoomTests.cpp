// Zoom and scroll by the wheel and the keys.
#include "WindowSupport.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

struct Zoom : WindowFixture {
    // One notch of the wheel (or several: the angle in notches), at a client point.
    void Wheel(QPoint at, int notches, Qt::KeyboardModifiers mods)
    {
        QWheelEvent event(at, w->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->viewport(), &event);
    }
    pf::Point PageAt(QPoint client) const { return w->CurrentViewMapping().ClientToPage(client.x(), client.y()); }
    // Page units of one pixel at the window's zoom: how far a kept point may move by rounding.
    double PixelUnits() const { return w->UnitsPerPixelX() / w->Zoom + 1; }
};

} // namespace

// Ctrl with the wheel zooms in steps of 10 %, and the sheet's point under
// the pointer stays under it, wherever the pointer is and whatever the
// scroll position (as far as the scroll range lets it).
TEST_F(Zoom, CtrlWheelZoomsInTenPercentStepsKeepingThePointUnderThePointer)
{
    const struct {
        QPoint at;
        int scroll;  // both scroll positions before
        int notches; // up is positive
        int percent; // zoom afterwards, from 100 %
    } cases[] = {
        {{320, 240}, 0, 1, 110}, {{50, 400}, 200, 1, 110}, {{600, 30}, 100, 3, 130},
        {{320, 240}, 100, -1, 90}, {{100, 100}, 50, -2, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x());
        w->SetZoom(1.0);
        w->horizontalScrollBar()->setValue(c.scroll);
        w->verticalScrollBar()->setValue(c.scroll);
        const pf::Point before = PageAt(c.at);
        Wheel(c.at, c.notches, Qt::ControlModifier);
        EXPECT_EQ(w->ZoomPercent(), c.percent);
        const pf::Point after = PageAt(c.at);
        EXPECT_NEAR(after.x, before.x, PixelUnits());
        EXPECT_NEAR(after.y, before.y, PixelUnits());
    }
}

// A zoom between the steps goes to the next multiple of 10; the steps stop
// at 10 and 400 %; the host hears of every change.
TEST_F(Zoom, StepsGoToTheNextTenAndStopAtTheLimits)
{
    const QPoint middle(320, 240);
    const struct {
        double from;
        int notches;
        int percent;
    } cases[] = {{0.87, 1, 90}, {0.87, -1, 80}, {0.15, -1, 10}, {0.1, -1, 10}, {3.95, 1, 400}, {4.0, 5, 400},
                 {0.2, -5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        w->SetZoom(c.from);
        Wheel(middle, c.notches, Qt::ControlModifier);
        EXPECT_EQ(w->ZoomPercent(), c.percent);
    }
    // A fine wheel (a quarter notch at a time) steps once per whole notch.
    w->SetZoom(1.0);
    for (int i = 0; i < 4; ++i) {
        QWheelEvent event(middle, w->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 30), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->viewport(), &event);
        EXPECT_EQ(w->ZoomPercent(), i < 3 ? 100 : 110);
    }
}

// The wheel alone scrolls down and up, with Shift sideways; the zoom stays.
TEST_F(Zoom, WheelScrollsVerticallyAndWithShiftHorizontally)
{
    QScrollBar* h = w->horizontalScrollBar();
    QScrollBar* v = w->verticalScrollBar();
    h->setValue(100);
    v->setValue(100);
    Wheel({320, 240}, -1, Qt::NoModifier);
    EXPECT_EQ(h->value(), 100);
    EXPECT_GT(v->value(), 100);
    const int down = v->value();
    Wheel({320, 240}, 1, Qt::NoModifier);
    EXPECT_EQ(v->value(), 100);
    Wheel({320, 240}, -1, Qt::ShiftModifier);
    EXPECT_EQ(v->value(), 100);
    EXPECT_EQ(h->value(), down);
    Wheel({320, 240}, 1, Qt::ShiftModifier);
    EXPECT_EQ(h->value(), 100);
    EXPECT_DOUBLE_EQ(w->Zoom, 1.0);
}

// Ctrl+Plus and Ctrl+Minus zoom about the middle of the client area; Plus
// typed with Shift counts as well.
TEST_F(Zoom, CtrlPlusAndMinusZoomAboutTheMiddle)
{
    const QPoint middle(w->ClientWidth() / 2, w->ClientHeight() / 2);
    w->horizontalScrollBar()->setValue(150);
    w->verticalScrollBar()->setValue(150);
    const pf::Point before = PageAt(middle);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int percent;
    } steps[] = {{Qt::Key_Plus, Qt::ControlModifier, 110},
                 {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 120},
                 {Qt::Key_Minus, Qt::ControlModifier, 110},
                 {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 120},
                 {Qt::Key_Plus, Qt::NoModifier, 120}};
    for (const auto& s : steps) {
        QTest::keyClick(w.get(), s.key, s.mods);
        EXPECT_EQ(w->ZoomPercent(), s.percent);
        const pf::Point after = PageAt(middle);
        EXPECT_NEAR(after.x, before.x, 2 * PixelUnits());
        EXPECT_NEAR(after.y, before.y, 2 * PixelUnits());
    }
}
