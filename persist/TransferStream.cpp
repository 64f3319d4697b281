#include "TransferStream.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "CompoundParts.h"
#include "ElementRecords.h"
#include "FieldLimits.h"
#include "model/Document.h"
#include "model/ModelGlobals.h"
#include "model/Sequence.h"

#include <vector>

namespace {

using ElementList = std::vector<std::unique_ptr<TElement>>;

// A sequence in stream form is at least its end mark.
constexpr qsizetype kEmptyStreamSequenceBytes = 2;

void WriteSequence(ByteWriter& w, const TStruktogramm& s);

void WriteElement(ByteWriter& w, const TElement& e)
{
    w.StringList(e.Lines);
    w.Font(e.Font);
    w.Int16(e.ContentLineWidth);
    w.Int16(e.BorderLineWidth);
    w.Byte(e.HAlign);
    w.Byte(e.VAlign);
    StoreCompoundParts(w, e, [&w](const TStruktogramm* child) {
        if (child)
            WriteSequence(w, *child);
        else
            w.Int16(StreamEndMark);
    });
}

void WriteSequence(ByteWriter& w, const TStruktogramm& s)
{
    int i = 0;
    if (CopySelectedOnly)
        while (i < s.Count() && !s.At(i).Selected)
            ++i;
    for (; i < s.Count() && (s.At(i).Selected || !CopySelectedOnly); ++i) {
        w.UInt32(ClassIdentity(s.At(i).Kind()));
        WriteElement(w, s.At(i));
    }
    w.Int16(StreamEndMark);
}

ElementList ReadSequence(ByteReader& r, int depth);

std::unique_ptr<TElement> ReadElement(ByteReader& r, std::uint32_t identity, int depth)
{
    std::unique_ptr<TElement> e = CreateElementForTag(identity);
    e->Lines = r.StringList();
    e->SetFont(r.Font());
    e->ContentLineWidth = r.Int16();
    e->BorderLineWidth = r.Int16();
    e->HAlign = r.Byte();
    e->VAlign = r.Byte();
    LoadCompoundParts(
        r, *e,
        [&r, depth] {
            auto child = std::make_unique<TStruktogramm>();
            for (auto& c : ReadSequence(r, depth + 1))
                child->Append(std::move(c));
            return child;
        },
        kEmptyStreamSequenceBytes);
    return e;
}

// The elements up to the end mark; depth counts the compound elements around them.
ElementList ReadSequence(ByteReader& r, int depth)
{
    CheckNestingDepth(depth, MaxStreamNestingDepth);
    ElementList out;
    while (r.PeekInt16() != StreamEndMark) {
        const std::uint32_t identity = r.UInt32();
        out.push_back(ReadElement(r, identity, depth));
    }
    r.Skip(2);
    return out;
}

void Append(MemoryStream& stream, const ByteWriter& w) { stream.Write(w.Data().constData(), w.Data().size()); }

} // namespace

std::uint32_t ClassIdentity(ElementKind kind) { return static_cast<std::uint32_t>(kind); }

void StoreToStream(const TElement& e, MemoryStream& stream)
{
    ByteWriter w;
    WriteElement(w, e);
    Append(stream, w);
}

std::unique_ptr<TElement> LoadFromStream(std::uint32_t classIdentity, MemoryStream& stream)
{
    ByteReader r(stream.Data(), stream.Position());
    std::unique_ptr<TElement> e = ReadElement(r, classIdentity, 0);
    stream.Seek(r.Position());
    return e;
}

void CopyToStream(const TStruktogramm& s, MemoryStream& stream)
{
    ByteWriter w;
    WriteSequence(w, s);
    Append(stream, w);
}

void CutToStream(TStruktogramm& s, MemoryStream& stream)
{
    CopyToStream(s, stream);
    s.DeleteSelected();
}

PastePlace FindPastePlace(TStruktogramm& s, pf::Point p, std::uint8_t mode)
{
    TStruktogramm* seq = &s;
    for (;;) {
        if (seq->IsEmpty() || p.y <= seq->At(0).Top)
            return PastePlace{seq, 0, seq->IsEmpty() ? nullptr : &seq->At(0)};
        // The last element starting above p: a point on the border between
        // two elements belongs to the upper one.
        int index = seq->Count() - 1;
        while (seq->At(index).Top >= p.y)
            --index;
        TElement& under = seq->At(index);
        TStruktogramm* target = nullptr;
        if (!under.RoutePoint(p, target))
            return PastePlace{seq, mode == 1 ? index + 1 : index, &under};
        if (!target)
            return PastePlace{};
        seq = target;
    }
}

bool PasteFromStream(TStruktogramm& s, MemoryStream& stream, pf::Point p, std::uint8_t mode)
{
    const PastePlace place = FindPastePlace(s, p, mode);
    if (place.Sequence) {
        ByteReader r(stream.Data(), stream.Position());
        ElementList pasted = ReadSequence(r, 0);
        stream.Seek(r.Position());
        int index = place.Index;
        for (auto& e : pasted)
            place.Sequence->Insert(index++, std::move(e));
    }
    return place.Sequence != &s;
}

bool CopySelection(TStruktogramm* selectionSequence, MemoryStream& transfer)
{
    if (!selectionSequence)
        return false;
    transfer.Clear();
    CopySelectedOnly = true;
    CopyToStream(*selectionSequence, transfer);
    return true;
}

bool CutSelection(TDocument& doc, TStruktogramm* selectionSequence, MemoryStream& transfer)
{
    if (!selectionSequence)
        return false;
    TakeUndoSnapshot(doc);
    transfer.Clear();
    CopySelectedOnly = true;
    CutToStream(*selectionSequence, transfer);
    doc.Struktogramm->Layout();
    return true;
}

bool PasteTransfer(TDocument& doc, MemoryStream& transfer, pf::Point p, std::uint8_t mode)
{
    if (transfer.IsEmpty())
        return false;
    TakeUndoSnapshot(doc);
    transfer.Seek(0);
    PasteFromStream(*doc.Struktogramm, transfer, p, mode);
    doc.Struktogramm->Layout();
    return true;
}

void TakeUndoSnapshot(TDocument& doc) { doc.History.Record(doc); }

namespace {

// After a step the document holds another tree: nothing of it is selected
// and it is laid out for the page's scale.
void AfterStep(TDocument& doc)
{
    SelectionOwner = nullptr;
    doc.Struktogramm->DeselectAll();
    doc.Struktogramm->Layout();
}

} // namespace

bool RestoreUndoSnapshot(TDocument& doc)
{
    if (!doc.History.Undo(doc))
        return false;
    AfterStep(doc);
    return true;
}

bool RestoreRedoSnapshot(TDocument& doc)
{
    if (!doc.History.Redo(doc))
        return false;
    AfterStep(doc);
    return true;
}
