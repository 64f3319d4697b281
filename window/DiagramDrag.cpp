// Moving the selection by dragging it with the select tool: a marker shows
// where it would go, the release moves it there (Ctrl held: copies it), into
// another diagram window it is copied.
#include "DiagramWindow.h"

#include "model/Sequence.h"
#include "persist/TransferStream.h"

#include <QApplication>
#include <QPainter>

#include <vector>

namespace {

constexpr int kMarkerThickness = 3; // pixels of the line between two elements
const QColor kMarkerColour(0, 102, 204);

} // namespace

bool TMDIChild::OnSelection(pf::Point p) const
{
    if (!SelectionSequence)
        return false;
    const TStruktogramm& seq = *SelectionSequence;
    for (int i = 0; i < seq.Count(); ++i) {
        const TElement& e = seq.At(i);
        if (e.Selected && p.x >= e.Left && p.x < e.Left + e.Width && p.y >= e.Top && p.y < e.Top + e.Height)
            return true;
    }
    return false;
}

TMDIChild* TMDIChild::WindowAt(const QPoint& global)
{
    TMDIChild* found = nullptr;
    for (QWidget* w = QApplication::widgetAt(global); w && !found; w = w->parentWidget())
        found = qobject_cast<TMDIChild*>(w);
    if (!found)
        found = this;
    const QWidget* client = found->viewport();
    return client->rect().contains(client->mapFromGlobal(global)) ? found : nullptr;
}

std::optional<TMDIChild::DropMarker> TMDIChild::DropMarkerAt(pf::Point p, std::uint8_t mode)
{
    const PastePlace place = FindPastePlace(*doc_->Struktogramm, p, mode);
    if (!place.Sequence)
        return std::nullopt;
    if (place.Beside && place.Beside->IsEmptyBlock()) {
        const TElement& e = *place.Beside;
        const QPoint from = DiagramToClient(pf::Point{e.Left, e.Top});
        const QPoint to = DiagramToClient(pf::Point{e.Left + e.Width, e.Top + e.Height});
        return DropMarker{QRect(from, to - QPoint(1, 1)), true};
    }
    const TStruktogramm& seq = *place.Sequence;
    Coord y = seq.Top;
    if (place.Index < seq.Count())
        y = seq.At(place.Index).Top;
    else if (!seq.IsEmpty())
        y = seq.At(seq.Count() - 1).Top + seq.At(seq.Count() - 1).Height;
    const Coord width = seq.Width > 0 ? seq.Width : 300; // an empty diagram has no width yet
    const QPoint from = DiagramToClient(pf::Point{seq.Left, y});
    const QPoint to = DiagramToClient(pf::Point{seq.Left + width, y});
    return DropMarker{QRect(from.x(), from.y() - kMarkerThickness / 2, to.x() - from.x(), kMarkerThickness), false};
}

void TMDIChild::ShowDropMarker(const std::optional<DropMarker>& marker)
{
    const int margin = 2;
    if (dropMarker_)
        viewport()->update(dropMarker_->Area.adjusted(-margin, -margin, margin, margin));
    dropMarker_ = marker;
    if (dropMarker_)
        viewport()->update(dropMarker_->Area.adjusted(-margin, -margin, margin, margin));
}

void TMDIChild::PaintDropMarker(QPainter& painter) const
{
    if (!dropMarker_)
        return;
    painter.save();
    if (dropMarker_->Replaces) {
        QColor fill = kMarkerColour;
        fill.setAlpha(48);
        painter.fillRect(dropMarker_->Area, fill);
        painter.setPen(QPen(kMarkerColour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(dropMarker_->Area.adjusted(1, 1, -1, -1));
    } else {
        painter.fillRect(dropMarker_->Area, kMarkerColour);
    }
    painter.restore();
}

void TMDIChild::DragTo(const QPoint& global)
{
    TMDIChild* target = WindowAt(global);
    if (markedWindow_ && markedWindow_ != target)
        markedWindow_->ShowDropMarker(std::nullopt);
    markedWindow_ = target;
    if (!target)
        return;
    const QPoint c = target->viewport()->mapFromGlobal(global);
    const pf::Point p = target->ClientToDiagram(c.x(), c.y(), target->HorzScrollPos(), target->VertScrollPos());
    // On the selection itself nothing would happen: no marker.
    if (target == this && OnSelection(p))
        target->ShowDropMarker(std::nullopt);
    else
        target->ShowDropMarker(target->DropMarkerAt(p, dragMode_));
}

void TMDIChild::EndDrag()
{
    if (markedWindow_)
        markedWindow_->ShowDropMarker(std::nullopt);
    markedWindow_ = nullptr;
    dragging_ = false;
    dragCandidate_ = false;
}

void TMDIChild::DropAt(const QPoint& global, bool copy)
{
    TMDIChild* target = WindowAt(global);
    EndDrag();
    if (!target)
        return;
    const QPoint c = target->viewport()->mapFromGlobal(global);
    const pf::Point p = target->ClientToDiagram(c.x(), c.y(), target->HorzScrollPos(), target->VertScrollPos());
    if (target == this && OnSelection(p))
        return; // onto the selection itself, or inside it
    MemoryStream elements;
    if (!::CopySelection(SelectionSequence, elements))
        return;
    target->DropElements(elements, p, dragMode_, target == this && !copy);
}

bool TMDIChild::DropElements(MemoryStream& elements, pf::Point p, std::uint8_t mode, bool moveSelection)
{
    TStruktogramm& top = *doc_->Struktogramm;
    const PastePlace place = FindPastePlace(top, p, mode);
    if (!place.Sequence || elements.IsEmpty())
        return false;
    // The elements that move out, and the empty statement the drop takes the
    // place of; neither is touched by the paste, which only adds elements.
    std::vector<TElement*> originals;
    if (moveSelection && SelectionSequence)
        for (int i = 0; i < SelectionSequence->Count(); ++i)
            if (SelectionSequence->At(i).Selected)
                originals.push_back(&SelectionSequence->At(i));
    TElement* placeholder = place.Beside && place.Beside->IsEmptyBlock() ? place.Beside : nullptr;

    TakeUndoSnapshot(*doc_);
    top.DeselectAll();
    elements.Seek(0);
    PasteFromStream(top, elements, p, mode);
    // Marked and deleted one run at a time: deletion takes the first run it finds.
    auto remove = [&top](const std::vector<TElement*>& gone) {
        if (gone.empty())
            return;
        for (TElement* e : gone)
            e->Selected = true;
        top.DeleteSelected();
    };
    remove(originals);
    if (placeholder)
        remove({placeholder});
    top.Layout();
    SelectionSequence = nullptr; // nothing is selected any more
    ForgetElementPointers();
    host_.UpdateCommandStates();
    viewport()->update();
    return true;
}
