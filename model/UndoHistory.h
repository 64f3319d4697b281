#pragma once

#include "FontRec.h"
#include "ModelGlobals.h"
#include "Sequence.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <deque>
#include <memory>

class TDocument;

// Everything of a document that a change can alter and undo brings back: the
// diagram as a detached element tree, title, comment, the fonts and the page
// settings of the diagram format. Not the file name, the page size of the
// printer or what a layout computes.
struct DocumentState {
    std::unique_ptr<TStruktogramm> Struktogramm;
    QString Title;
    QStringList Comment;
    FontRec TitleFont;
    FontRec CommentFont;
    FontRec BlockFont;
    Coord DiagramLeft = 0;
    Coord DiagramTop = 0;
    Coord FrameWidth = 0;
    bool FrameVisible = true;
    bool CenterHorz = false;
    bool CenterVert = false;
    double Scale = 1.0;
    std::size_t Bytes = 0; // what the state holds in memory, roughly

    // A copy of the document's state (the diagram copied element by element).
    static DocumentState CopyOf(const TDocument& doc);
    // The document's state moved out of it; the document is left without a
    // diagram until Install puts one back.
    static DocumentState TakeFrom(TDocument& doc);
    // Moves this state into the document.
    void Install(TDocument& doc);
};

// The undo and redo steps of one document. Record keeps the state before a
// change; Undo swaps the document's state with the newest recorded one and
// keeps the replaced one for Redo, and the other way round, so a step moves
// trees and copies nothing. A new record clears the redo steps. The history
// keeps at most MaxSteps undo steps and drops the oldest ones while all
// states together hold more than MaxBytes (the newest step always stays).
class UndoHistory {
public:
    static constexpr std::size_t DefaultMaxSteps = 100;
    static constexpr std::size_t DefaultMaxBytes = std::size_t{64} << 20;

    void SetLimits(std::size_t maxSteps, std::size_t maxBytes);

    void Record(const TDocument& doc);
    // Both return false and change nothing when there is no step to take.
    // The caller lays out and forgets its element pointers.
    bool Undo(TDocument& doc);
    bool Redo(TDocument& doc);

    // Forgets the step the last undo made redoable (an undo that only took
    // back something the user never saw as a change).
    void ForgetNewestRedo();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoSteps() const { return undo_.size(); }
    std::size_t RedoSteps() const { return redo_.size(); }
    std::size_t Bytes() const { return bytes_; }
    // How many states were recorded so far; tells whether anything was recorded since.
    unsigned long long Records() const { return records_; }
    void Clear();

private:
    void DropOldest();

    std::deque<DocumentState> undo_; // oldest first
    std::deque<DocumentState> redo_; // oldest first: the next redo is at the back
    std::size_t bytes_ = 0;
    unsigned long long records_ = 0;
    std::size_t maxSteps_ = DefaultMaxSteps;
    std::size_t maxBytes_ = DefaultMaxBytes;
};
