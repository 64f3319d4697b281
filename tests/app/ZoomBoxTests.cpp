// The zoom box's fit entries and its following the wheel.
#include "AppSupport.h"

#include "app/ZoomText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

struct ZoomBox : AppFixture {
    void Choose(const QString& entry)
    {
        QComboBox& box = form.ZoomBox();
        const int index = box.findText(entry);
        ASSERT_GT(index, box.findText(QStringLiteral("400 %")));
        box.setCurrentIndex(index);
        emit box.activated(index);
        QApplication::processEvents();
    }

    // A rectangle of page units as the window shows it now, in client pixels.
    static QRectF OnScreen(const TMDIChild& w, double left, double top, double width, double height)
    {
        const double fx = w.Zoom / w.UnitsPerPixelX();
        const double fy = w.Zoom / w.UnitsPerPixelY();
        return QRectF((left + 100) * fx - w.HorzScrollPos(), (top + 100) * fy - w.VertScrollPos(), width * fx,
                      height * fy);
    }
};

} // namespace

// "Seitenbreite" fits the sheet's width with its 10 mm on both sides,
// "Ganze Seite" the whole sheet so, "Struktogramm" the frame with 5 mm round
// it: the fitted part fills the client area in one direction, lies within it
// in the other, and stands in its middle; the box shows the zoom reached.
TEST_F(ZoomBox, FitEntriesFillTheWindowCentred)
{
    TMDIChild& w = NewWindow();
    AddBlock(w, QStringLiteral("A"));
    AddBlock(w, QStringLiteral("B"));
    const TDocument& doc = w.Document();
    for (const QSize size : {QSize(620, 480), QSize(900, 300)}) {
        w.parentWidget()->resize(size);
        QApplication::processEvents();
        for (const char* entry : {"Seitenbreite", "Ganze Seite", "Struktogramm"}) {
            SCOPED_TRACE(std::string(entry) + " " + std::to_string(size.width()));
            w.SetZoom(1.0);
            Choose(QString::fromUtf8(entry));
            w.viewport()->repaint();
            const QRectF client(w.viewport()->rect());
            QRectF part;
            if (QByteArray(entry) == "Struktogramm")
                part = OnScreen(w, doc.DiagramLeft - 50, doc.DiagramTop - 50, doc.DiagramWidth + 100,
                                doc.DiagramHeight + 100);
            else
                part = OnScreen(w, -100, -100, doc.PageWidthMM * 10 + 200, doc.PageHeightMM * 10 + 200);
            EXPECT_NEAR(part.center().x(), client.center().x(), 1.5);
            if (QByteArray(entry) == "Seitenbreite") {
                EXPECT_NEAR(part.width(), client.width(), 2);
                EXPECT_FALSE(w.horizontalScrollBar()->isVisible());
            } else {
                EXPECT_NEAR(part.center().y(), client.center().y(), 1.5);
                EXPECT_LE(part.width(), client.width() + 1);
                EXPECT_LE(part.height(), client.height() + 1);
                EXPECT_TRUE(std::abs(part.width() - client.width()) < 2 ||
                            std::abs(part.height() - client.height()) < 2);
            }
            EXPECT_EQ(form.ZoomBox().currentText(), ZoomBoxText(w.ZoomPercent()));
            EXPECT_TRUE(questions.Errors.empty());
        }
    }
}

// The box shows what the wheel and the keys make of the zoom; a fitted zoom
// typed back as the box shows it stays as it is.
TEST_F(ZoomBox, FollowsTheWheelAndKeepsAFit)
{
    TMDIChild& w = NewWindow();
    const QPoint at(200, 200);
    QWheelEvent wheel(at, w.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.viewport(), &wheel);
    EXPECT_EQ(form.ZoomBox().currentText(), QStringLiteral("110 %"));
    QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form.ZoomBox().currentText(), QStringLiteral("90 %"));

    Choose(QStringLiteral("Ganze Seite"));
    const double fitted = w.Zoom;
    QLineEdit& edit = *form.ZoomBox().lineEdit();
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w.Zoom, fitted);
    // Typed, an entry's name is no number.
    edit.setText(QStringLiteral("Ganz"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(questions.Errors, std::vector<QString>{ZoomRangeMessage()});
}
