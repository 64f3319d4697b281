// Mouse handling of the diagram window: a press records where and at which
// scroll position it happened, a move with the select tool drags the rubber
// band, and the release decides: select, text, insert or paste.
#include "DiagramWindow.h"

#include "model/Case.h"
#include "model/ModelGlobals.h"
#include "persist/DocumentFile.h"
#include "persist/TransferStream.h"
#include "platform/Questions.h"
#include "platform/Rounding.h"

#include <QMouseEvent>

#include <cstdlib>

namespace {

// Whether the element is part of the sequence, at any depth.
bool Holds(const TStruktogramm& seq, const TElement* wanted)
{
    for (int i = 0; i < seq.Count(); ++i) {
        const TElement& e = seq.At(i);
        if (&e == wanted)
            return true;
        for (int c = 0; c < e.ChildCount(); ++c)
            if (Holds(e.Child(c), wanted))
                return true;
    }
    return false;
}

// Press and release closer than this in both directions (page units, 1 mm
// on paper) select by click at the press point.
constexpr Coord kClickDistance = 10;

// Insertion and paste go below the element under the point for the left
// button, above it for any other.
std::uint8_t InsertionMode(Qt::MouseButton button) { return button == Qt::LeftButton ? 1 : 0; }

pf::Point PointOf(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    return pf::Point{p.x(), p.y()};
}

} // namespace

void TMDIChild::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A click in any window acts on what was typed so far.
    host_.StorePendingText();
    if (InPasteMode())
        return;
    DownPoint = PointOf(*event);
    MovePoint = DownPoint;
    DownScrollX = HorzScrollPos();
    DownScrollY = VertScrollPos();
    MouseIsDown = true;
    // Pressed on the selection, the select tool may drag it away; pressed
    // anywhere else it draws the rubber band.
    dragging_ = false;
    dragMode_ = InsertionMode(event->button());
    dragCandidate_ = host_.CurrentTool() == ToolSelect
        && OnSelection(ClientToDiagram(DownPoint.x, DownPoint.y, DownScrollX, DownScrollY));
}

void TMDIChild::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!MouseIsDown || host_.CurrentTool() != ToolSelect)
        return;
    if (dragCandidate_) {
        const QPoint at = event->position().toPoint();
        if (!dragging_) {
            // Farther than a click from the press point, the drag begins.
            const pf::Point from = ClientToDiagram(DownPoint.x, DownPoint.y, DownScrollX, DownScrollY);
            const pf::Point to = ClientToDiagram(at.x(), at.y(), HorzScrollPos(), VertScrollPos());
            if (std::abs(from.x - to.x) < kClickDistance && std::abs(from.y - to.y) < kClickDistance)
                return;
            dragging_ = true;
        }
        MovePoint = PointOf(*event);
        DragTo(event->globalPosition().toPoint());
        return;
    }
    const QRect before = RubberBandShown ? RubberBandRect() : QRect();
    RubberBandShown = true;
    MovePoint = PointOf(*event);
    viewport()->update(before.united(RubberBandRect()));
}

void TMDIChild::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const pf::Point release = PointOf(*event);
    const std::uint8_t mode = InsertionMode(event->button());
    if (InPasteMode()) {
        PasteAt(QPoint(release.x, release.y), mode);
        return;
    }

    // Pressed elsewhere: nothing to do, and the press point, converted by an
    // earlier release already, is not converted again.
    if (!MouseIsDown)
        return;
    if (dragging_) {
        MouseIsDown = false;
        DropAt(event->globalPosition().toPoint(), event->modifiers().testFlag(Qt::ControlModifier));
        return;
    }
    MouseIsDown = false;
    dragCandidate_ = false;
    if (RubberBandShown) {
        viewport()->update(RubberBandRect());
        RubberBandShown = false;
    }
    DownPoint = ClientToDiagram(DownPoint.x, DownPoint.y, DownScrollX, DownScrollY);
    MovePoint = ClientToDiagram(release.x, release.y, HorzScrollPos(), VertScrollPos());

    const int tool = host_.CurrentTool();
    if (tool == ToolText) {
        ReleaseWithTextTool();
        return;
    }
    // Any other tool: the text being edited is complete, and the block text
    // dialog closes.
    StoreTextAndEndTextMode();
    if (tool == ToolSelect)
        SelectByMouse(DownPoint, MovePoint);
    else if (std::unique_ptr<TElement> element = NewElementForTool(tool))
        InsertNewElement(std::move(element), mode);
    viewport()->repaint();
}

void TMDIChild::InsertNewElement(std::unique_ptr<TElement> element, std::uint8_t mode)
{
    TElement* inserted = element.get();
    TakeUndoSnapshot(*doc_);
    // The new element may take the place of an empty block.
    ForgetElementPointers();
    doc_->Struktogramm->InsertElement(std::move(element), MovePoint, mode);
    host_.UpdateCommandStates();
    // A point that reaches no sequence (a case without branches from a
    // damaged file) inserts nothing: there is no new element to write.
    if (host_.TextAfterInsertion() && Holds(*doc_->Struktogramm, inserted)) {
        // Its text is typed next; the insertion's undo step brings back the
        // diagram without it, text and all.
        TextElement = inserted;
        SwitchTextMode(true, false);
    }
}

void TMDIChild::ReleaseWithTextTool()
{
    // The text typed so far goes into the element being edited first (this
    // window's, whichever window is the active one).
    StoreTextAndEndTextMode();

    // On the title band (between the title's top and the diagram's top,
    // within the diagram's width) the text is the page's: title and comment.
    const TStruktogramm& seq = *doc_->Struktogramm;
    const Coord titleTop = seq.Top + pf::RoundHalfEven((doc_->TitleTop - seq.Top) / doc_->Scale);
    if (MovePoint.x > seq.Left && MovePoint.x < seq.Left + seq.Width && MovePoint.y > titleTop &&
        MovePoint.y < seq.Top) {
        host_.FormatDiagram(*this);
        return;
    }

    TextElement = doc_->Struktogramm->ElementAt(MovePoint);
    SetTextMode(TextElement != nullptr);
}

std::unique_ptr<TElement> TMDIChild::NewElementForTool(int tool)
{
    switch (tool) {
    case ToolBlock: return CreateElement(ElementKind::Block);
    case ToolIf: return CreateElement(ElementKind::If);
    case ToolWhile: return CreateElement(ElementKind::While);
    case ToolRepeat: return CreateElement(ElementKind::Repeat);
    case ToolEndlos: return CreateElement(ElementKind::Endlos);
    case ToolCall: return CreateElement(ElementKind::Call);
    case ToolExit: return CreateElement(ElementKind::Exit);
    case ToolCase: {
        const std::optional<CaseShape> shape = host_.AskCaseShape();
        if (!shape)
            return nullptr;
        auto element = std::make_unique<TCase>();
        // Before insertion, so that it builds its branches when it is placed.
        element->CaseCount = static_cast<std::int16_t>(shape->CaseCount);
        element->HasOtherwise = shape->HasOtherwise;
        return element;
    }
    default: return nullptr;
    }
}

void TMDIChild::PasteAt(const QPoint& client, std::uint8_t mode)
{
    const pf::Point at = ClientToDiagram(client.x(), client.y(), HorzScrollPos(), VertScrollPos());
    try {
        if (PasteTransfer(*doc_, host_.TransferStream(), at, mode))
            ForgetElementPointers();
    } catch (const DocumentError& error) {
        ForgetElementPointers();
        pf::UserQuestions().ShowError(this, error.Message());
    }
    // One click pastes once, whether anything was pasted or not.
    host_.LeavePasteMode();
    viewport()->repaint();
    host_.UpdateCommandStates();
}

void TMDIChild::SelectByMouse(pf::Point p1, pf::Point p2)
{
    ResetSelectionGlobals();
    TStruktogramm& seq = *doc_->Struktogramm;
    if (std::abs(p1.x - p2.x) < kClickDistance && std::abs(p1.y - p2.y) < kClickDistance) {
        seq.SelectAt(p1);
    } else {
        const pf::Rect r{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
        seq.SelectInRect(r);
    }
    SelectionSequence = SelectionOwner;
    host_.UpdateCommandStates();
    viewport()->update();
}

QRect TMDIChild::RubberBandRect() const
{
    const QPoint anchor(DownPoint.x + DownScrollX - HorzScrollPos(), DownPoint.y + DownScrollY - VertScrollPos());
    return QRect(anchor, QPoint(MovePoint.x, MovePoint.y)).normalized().adjusted(-1, -1, 1, 1);
}
