// Moving and copying the selection by dragging it with the select tool.
#include "WindowSupport.h"

#include "model/Decision.h"

namespace {

using K = ElementKind;

struct Drag : WindowFixture {
    void SetUp() override
    {
        WindowFixture::SetUp();
        for (const char* text : {"A", "B", "C", "D"})
            AddBlock(QString::fromLatin1(text));
    }
    TElement& Named(const QString& text)
    {
        for (int i = 0; i < Top().Count(); ++i)
            if (Top().At(i).Lines.join('|') == text)
                return Top().At(i);
        ADD_FAILURE() << text.toStdString();
        return Top().At(0);
    }
    void Select(const QString& text) { Click(ToolSelect, Middle(Named(text))); }
    // Pressed with the button on the selected element, moved, released.
    void DragFromTo(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers atRelease = Qt::NoModifier)
    {
        host.Tool = ToolSelect;
        QTest::mousePress(Client(), button, Qt::NoModifier, from);
        QTest::mouseMove(Client(), (from + to) / 2);
        QTest::mouseMove(Client(), to);
        QTest::mouseRelease(Client(), button, atRelease, to);
    }
    const QStringList Start{"A", "B", "C", "D"};
};

} // namespace

// A selected element dragged onto another goes below it with the left
// button, above it with the right one, or copied with Ctrl held on release;
// each is one undo step that brings back the diagram as it was.
TEST_F(Drag, MovesBelowAboveOrCopiesAsOneUndoStep)
{
    const struct {
        const char* name;
        const char* onto;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        QStringList after;
    } cases[] = {
        {"below", "D", Qt::LeftButton, Qt::NoModifier, {"A", "C", "D", "B"}},
        {"above", "D", Qt::RightButton, Qt::NoModifier, {"A", "C", "B", "D"}},
        {"upwards", "A", Qt::RightButton, Qt::NoModifier, {"B", "A", "C", "D"}},
        {"copy", "D", Qt::LeftButton, Qt::ControlModifier, {"A", "B", "C", "D", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select("B");
        DragFromTo(Middle(Named("B")), Middle(Named(c.onto)), c.button, c.mods);
        EXPECT_EQ(Texts(Top()), c.after);
        EXPECT_TRUE(w->Document().IsModified());
        EXPECT_EQ(w->SelectionSequence, nullptr);
        EXPECT_FALSE(w->ShownDropMarker().has_value());
        EXPECT_TRUE(host.Transfer.IsEmpty()); // the clipboard of cut and copy is not touched
        w->Undo();
        EXPECT_EQ(Texts(Top()), Start);
    }
}

// Dropped onto an empty statement, the selection takes its place, on the
// top level as in a branch of a decision; the marker shows the statement's box.
TEST_F(Drag, IntoAnEmptyStatementReplacesIt)
{
    AddBlock(QString());
    Select("A");
    const QPoint from = Middle(Named("A"));
    PressAndDrag(from, Middle(Top().At(4)));
    ASSERT_TRUE(w->ShownDropMarker().has_value());
    EXPECT_TRUE(w->ShownDropMarker()->Replaces);
    const QRect box(w->DiagramToClient({Top().At(4).Left, Top().At(4).Top}),
                    w->DiagramToClient({Top().At(4).Left + Top().At(4).Width, Top().At(4).Top + Top().At(4).Height}));
    EXPECT_LE((w->ShownDropMarker()->Area.center() - box.center()).manhattanLength(), 2);
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, Middle(Top().At(4)));
    EXPECT_EQ(Texts(Top()), (QStringList{"B", "C", "D", "A"}));

    Click(ToolIf, Middle(Named("D")));
    auto& decision = static_cast<TIf&>(Top().At(3));
    ASSERT_EQ(decision.Kind(), K::If);
    Paint();
    Select("B");
    DragFromTo(Middle(Named("B")), Middle(decision.NoBranch->At(0)));
    EXPECT_EQ(Texts(*decision.NoBranch), QStringList{"B"});
    EXPECT_EQ(Texts(*decision.YesBranch), QStringList{""});
    EXPECT_EQ(Texts(Top()), (QStringList{"C", "D", "", "A"}));
}

// While dragging, a line marks the place: under the element with the left
// button, over it with the right; none over the selection itself.
TEST_F(Drag, MarkerShowsWhereTheDropGoes)
{
    Select("B");
    const TElement& c = Named("C");
    const QPoint from = Middle(Named("B"));
    for (auto [button, edge] : {std::pair{Qt::LeftButton, c.Top + c.Height}, std::pair{Qt::RightButton, c.Top}}) {
        QTest::mousePress(Client(), button, Qt::NoModifier, from);
        QTest::mouseMove(Client(), Middle(c) + QPoint(0, 20));
        QTest::mouseMove(Client(), Middle(c));
        ASSERT_TRUE(w->ShownDropMarker().has_value());
        EXPECT_FALSE(w->ShownDropMarker()->Replaces);
        EXPECT_NEAR(w->ShownDropMarker()->Area.center().y(), w->DiagramToClient({c.Left, edge}).y(), 2);
        EXPECT_NEAR(w->ShownDropMarker()->Area.width(), w->DiagramToClient({c.Left + c.Width, 0}).x() -
                                                           w->DiagramToClient({c.Left, 0}).x(), 2);
        // Back over the selection: no marker, and a release there does nothing.
        QTest::mouseMove(Client(), from + QPoint(3, 0));
        EXPECT_FALSE(w->ShownDropMarker().has_value());
        QTest::mouseRelease(Client(), button, Qt::NoModifier, from + QPoint(3, 0));
        EXPECT_EQ(Texts(Top()), Start);
        EXPECT_FALSE(w->CanUndo());
        EXPECT_EQ(w->SelectionSequence, &Top()); // still selected
    }
}

// Dropped onto itself or inside itself the selection stays; pressed on an
// element that is not selected, the drag is a rubber band as ever; a press
// and release within the click distance selects as a click.
TEST_F(Drag, OntoItselfNothingAndUnselectedStillSelectsByBand)
{
    Select("B");
    const TElement& b = Named("B");
    DragFromTo(Inside(b, 5, 5), Inside(b, b.Width - 5, b.Height - 5));
    EXPECT_EQ(Texts(Top()), Start);
    EXPECT_FALSE(w->CanUndo());

    // From "C" (not selected) down over "D": a rubber band, nothing moves.
    host.Tool = ToolSelect;
    const QPoint from = Inside(Named("C"), 5, 5);
    const QPoint to = Inside(Named("D"), 40, Named("D").Height - 5);
    PressAndDrag(from, to);
    EXPECT_TRUE(w->RubberBandShown);
    EXPECT_FALSE(w->ShownDropMarker().has_value());
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(Texts(Top()), Start);
    EXPECT_FALSE(Named("B").Selected);

    // A short wiggle on the selection is a click: "C" stays selected.
    Select("C");
    const QPoint c = Middle(Named("C"));
    DragFromTo(c, c + QPoint(1, 1));
    EXPECT_EQ(Texts(Top()), Start);
    EXPECT_TRUE(Named("C").Selected);
    EXPECT_FALSE(w->CanUndo());
}

// Esc while dragging lets the selection go where it was.
TEST_F(Drag, EscapeCancels)
{
    Select("A");
    PressAndDrag(Middle(Named("A")), Middle(Named("D")));
    ASSERT_TRUE(w->ShownDropMarker().has_value());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->ShownDropMarker().has_value());
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, Middle(Named("D")));
    EXPECT_EQ(Texts(Top()), Start);
}
