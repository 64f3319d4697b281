#pragma once

#include "model/Element.h"
#include "model/MemoryStream.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

class TDocument;
class TStruktogramm;

// The in-program clipboard for elements and the undo snapshot. A sequence in
// stream form is, for each element, its 4-byte class identity and its stream
// record, closed by StreamEndMark. The class identity is the element's class
// tag as a little-endian 32-bit value, so its first 16-bit word is never 0.
// An element stream record is the text lines, the font, both line widths and
// both alignments, then what a compound class adds (its child sequences in
// stream form; a case also HasOtherwise, the branch count and the labels).
//
// Streams are read with the same checks as files; a damaged stream throws
// DocumentError and nothing of it is pasted.

inline constexpr std::int16_t StreamEndMark = 0;

std::uint32_t ClassIdentity(ElementKind kind);

// The element's stream record (without class identity).
void StoreToStream(const TElement& e, MemoryStream& stream);
// An element of the class with this identity, made by its constructor and
// filled from the stream record at the stream's position; coordinates stay 0
// and Selected false until the next layout. No InitContent.
std::unique_ptr<TElement> LoadFromStream(std::uint32_t classIdentity, MemoryStream& stream);

// Writes the first unbroken run of selected elements (or, with
// CopySelectedOnly false, every element) and the end mark at the stream's position.
void CopyToStream(const TStruktogramm& s, MemoryStream& stream);
// CopyToStream, then the sequence's DeleteSelected.
void CutToStream(TStruktogramm& s, MemoryStream& stream);
// Where a paste at p goes: into Sequence before the element at Index (at
// its end when Index is its count). Beside is the element under p that the
// paste goes above or below, nothing in an empty sequence. No Sequence: p
// reaches no child sequence of the element under it, and nothing is pasted.
struct PastePlace {
    TStruktogramm* Sequence = nullptr;
    int Index = 0;
    TElement* Beside = nullptr;
};
PastePlace FindPastePlace(TStruktogramm& s, pf::Point p, std::uint8_t mode);

// Pastes the sequence in stream form at the stream's position into s at p;
// mode 1 puts it after the element under p, any other mode before it. An
// element that routes p into one of its child sequences gets the paste there
// (true is returned; when p reaches no child nothing is pasted). Never
// replaces an empty placeholder block. Does not lay out.
bool PasteFromStream(TStruktogramm& s, MemoryStream& stream, pf::Point p, std::uint8_t mode);

// The diagram window's copy: with a selection in selectionSequence, the
// transfer stream gets the selected elements (CopySelectedOnly becomes true).
// Returns whether there was anything to copy; without, the stream keeps its content.
bool CopySelection(TStruktogramm* selectionSequence, MemoryStream& transfer);
// The window's cut: snapshot for undo, the selected elements into the
// transfer stream and out of the diagram, layout. Returns whether anything
// was cut; the caller then clears its selection and repaints.
bool CutSelection(TDocument& doc, TStruktogramm* selectionSequence, MemoryStream& transfer);
// The paste that ends paste mode: when the transfer stream holds data, snapshot
// for undo, paste the stream from its start at p (unscaled diagram units) and
// lay the diagram out. The stream keeps its content. Returns whether it pasted.
bool PasteTransfer(TDocument& doc, MemoryStream& transfer, pf::Point p, std::uint8_t mode);

// Before every change of the document: the state as it is becomes a step of
// the document's undo history (a detached copy of the diagram with title,
// comment, fonts and page settings); the redo steps are dropped.
void TakeUndoSnapshot(TDocument& doc);
// Undo: brings back the document as it was before the last change, with
// nothing selected, and lays it out; the state it replaces becomes the next
// redo step. Returns false (and changes nothing) when there is no step. The
// caller clears its selection, repaints and updates the commands.
bool RestoreUndoSnapshot(TDocument& doc);
// Redo: the same the other way, for the step undone last.
bool RestoreRedoSnapshot(TDocument& doc);
