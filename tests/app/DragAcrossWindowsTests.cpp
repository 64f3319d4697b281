// A selection dragged from one diagram window into another.
#include "AppSupport.h"

namespace {

struct DragAcross : AppFixture {};

} // namespace

// Dropped into another window, the selection is copied there (below the
// element under the pointer, one undo step there) and stays where it was;
// the marker shows in the window under the pointer only.
TEST_F(DragAcross, CopiesIntoTheOtherWindow)
{
    TMDIChild& source = NewWindow();
    AddBlock(source, QStringLiteral("A"));
    AddBlock(source, QStringLiteral("B"));
    TMDIChild& target = NewWindow();
    AddBlock(target, QStringLiteral("X"));
    AddBlock(target, QStringLiteral("Y"));
    form.WindowTile();
    QApplication::processEvents();
    source.viewport()->repaint();
    target.viewport()->repaint();
    Activate(source);
    SelectByClick(source, source.Struktogramm().At(0));
    ASSERT_EQ(source.SelectionSequence, &source.Struktogramm());

    const QPoint from = Middle(source, source.Struktogramm().At(0));
    const QPoint into = source.viewport()->mapFromGlobal(
        target.viewport()->mapToGlobal(Middle(target, target.Struktogramm().At(0))));
    QTest::mousePress(source.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(source.viewport(), from + QPoint(0, 30));
    EXPECT_TRUE(source.ShownDropMarker().has_value());
    QTest::mouseMove(source.viewport(), into);
    EXPECT_FALSE(source.ShownDropMarker().has_value());
    EXPECT_TRUE(target.ShownDropMarker().has_value());
    QTest::mouseRelease(source.viewport(), Qt::LeftButton, Qt::NoModifier, into);

    EXPECT_FALSE(target.ShownDropMarker().has_value());
    EXPECT_EQ(Texts(target.Struktogramm()), (QStringList{"X", "A", "Y"}));
    EXPECT_EQ(Texts(source.Struktogramm()), (QStringList{"A", "B"}));
    target.Undo();
    EXPECT_EQ(Texts(target.Struktogramm()), (QStringList{"X", "Y"}));
}
