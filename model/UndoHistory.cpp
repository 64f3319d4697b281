#include "UndoHistory.h"

#include "Document.h"

#include <utility>

namespace {

// The memory a tree holds: the elements, their lists and texts. Texts shared
// with the live diagram count in full, so the figure errs on the high side.
std::size_t TreeBytes(const TStruktogramm& s)
{
    std::size_t bytes = sizeof(TStruktogramm) + static_cast<std::size_t>(s.Count()) * sizeof(void*);
    for (int i = 0; i < s.Count(); ++i) {
        const TElement& e = s.At(i);
        bytes += 256; // the element object itself, whatever its class
        for (const QString& line : e.Lines)
            bytes += 32 + static_cast<std::size_t>(line.size()) * sizeof(QChar);
        for (int c = 0; c < e.ChildCount(); ++c)
            bytes += TreeBytes(e.Child(c));
    }
    return bytes;
}

std::size_t PageBytes(const DocumentState& state)
{
    std::size_t bytes = sizeof(DocumentState) + static_cast<std::size_t>(state.Title.size()) * sizeof(QChar);
    for (const QString& line : state.Comment)
        bytes += 32 + static_cast<std::size_t>(line.size()) * sizeof(QChar);
    return bytes;
}

DocumentState PageOf(const TDocument& doc)
{
    DocumentState s;
    s.Title = doc.Title;
    s.Comment = doc.Comment;
    s.TitleFont = doc.TitleFont;
    s.CommentFont = doc.CommentFont;
    s.BlockFont = doc.BlockFont;
    s.DiagramLeft = doc.DiagramLeft;
    s.DiagramTop = doc.DiagramTop;
    s.FrameWidth = doc.FrameWidth;
    s.FrameVisible = doc.FrameVisible;
    s.CenterHorz = doc.CenterHorz;
    s.CenterVert = doc.CenterVert;
    s.Scale = doc.Scale;
    return s;
}

} // namespace

DocumentState DocumentState::CopyOf(const TDocument& doc)
{
    DocumentState s = PageOf(doc);
    s.Struktogramm = CopySequence(*doc.Struktogramm);
    s.Bytes = PageBytes(s) + TreeBytes(*s.Struktogramm);
    return s;
}

DocumentState DocumentState::TakeFrom(TDocument& doc)
{
    DocumentState s = PageOf(doc);
    s.Struktogramm = std::move(doc.Struktogramm);
    s.Bytes = PageBytes(s) + TreeBytes(*s.Struktogramm);
    return s;
}

void DocumentState::Install(TDocument& doc)
{
    doc.Struktogramm = std::move(Struktogramm);
    doc.Title = std::move(Title);
    doc.Comment = std::move(Comment);
    doc.TitleFont = TitleFont;
    doc.CommentFont = CommentFont;
    doc.BlockFont = BlockFont;
    doc.DiagramLeft = DiagramLeft;
    doc.DiagramTop = DiagramTop;
    doc.FrameWidth = FrameWidth;
    doc.FrameVisible = FrameVisible;
    doc.CenterHorz = CenterHorz;
    doc.CenterVert = CenterVert;
    doc.Scale = Scale;
}

void UndoHistory::SetLimits(std::size_t maxSteps, std::size_t maxBytes)
{
    maxSteps_ = maxSteps < 1 ? 1 : maxSteps;
    maxBytes_ = maxBytes;
    DropOldest();
}

void UndoHistory::Record(const TDocument& doc)
{
    for (const DocumentState& s : redo_)
        bytes_ -= s.Bytes;
    redo_.clear();
    undo_.push_back(DocumentState::CopyOf(doc));
    bytes_ += undo_.back().Bytes;
    ++records_;
    DropOldest();
}

bool UndoHistory::Undo(TDocument& doc)
{
    if (undo_.empty())
        return false;
    redo_.push_back(DocumentState::TakeFrom(doc));
    bytes_ += redo_.back().Bytes;
    bytes_ -= undo_.back().Bytes;
    undo_.back().Install(doc);
    undo_.pop_back();
    return true;
}

bool UndoHistory::Redo(TDocument& doc)
{
    if (redo_.empty())
        return false;
    undo_.push_back(DocumentState::TakeFrom(doc));
    bytes_ += undo_.back().Bytes;
    bytes_ -= redo_.back().Bytes;
    redo_.back().Install(doc);
    redo_.pop_back();
    return true;
}

void UndoHistory::ForgetNewestRedo()
{
    if (redo_.empty())
        return;
    bytes_ -= redo_.back().Bytes;
    redo_.pop_back();
}

void UndoHistory::Clear()
{
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

void UndoHistory::DropOldest()
{
    while (undo_.size() > maxSteps_ || (bytes_ > maxBytes_ && undo_.size() > 1)) {
        bytes_ -= undo_.front().Bytes;
        undo_.pop_front();
    }
}
