#include "ElementRecords.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "CompoundParts.h"
#include "FieldLimits.h"
#include "persist/DocumentFile.h"
#include "model/Sequence.h"

namespace {

// The selection flag is followed by a copy of the font record's first seven
// bytes (the name's length byte and its first six characters).
constexpr qsizetype kCopiedFontBytes = 7;

void StoreOptionalSequence(ByteWriter& w, const TStruktogramm* s, int depth)
{
    if (s) {
        StoreSequence(w, *s, depth);
    } else {
        const TStruktogramm empty;
        StoreSequence(w, empty, depth);
    }
}

} // namespace

void StoreSequence(ByteWriter& w, const TStruktogramm& s, int depth)
{
    if (depth > MaxNestingDepth)
        throw DocumentError(QStringLiteral("Das Struktogramm ist tiefer als %1 Ebenen geschachtelt "
                                           "und lässt sich so nicht speichern.")
                                .arg(MaxNestingDepth),
                            DocumentError::Reason::TooDeep);
    w.Count(s.Count());
    w.Coord16(s.Left);
    w.Coord16(s.Top);
    w.Coord16(s.Width);
    w.Coord16(s.Height);
    for (int i = 0; i < s.Count(); ++i) {
        const TElement& e = s.At(i);
        w.Byte(static_cast<std::uint8_t>(e.Kind()));
        StoreElement(w, e, depth);
    }
}

void StoreElement(ByteWriter& w, const TElement& e, int depth)
{
    w.Coord16(e.Left);
    w.Coord16(e.Top);
    w.Coord16(e.Width);
    w.Coord16(e.Height);
    w.Bool(e.Selected);
    const FontRecData font = FontRecToBytes(e.Font);
    w.Bytes(font.data(), kCopiedFontBytes);
    w.Bytes(font.data(), static_cast<qsizetype>(font.size()));
    w.Int16(e.Reserved);
    w.Int16(e.ContentLineWidth);
    w.Int16(e.BorderLineWidth);
    w.Byte(e.HAlign);
    w.Byte(e.VAlign);
    w.StringList(e.Lines);
    StoreCompoundParts(w, e, [&w, depth](const TStruktogramm* child) { StoreOptionalSequence(w, child, depth + 1); });
}

std::unique_ptr<TStruktogramm> LoadSequence(ByteReader& r, int depth)
{
    CheckNestingDepth(depth, MaxNestingDepth);
    const int count = r.Count(SmallestElementRecordBytes);
    auto s = std::make_unique<TStruktogramm>();
    s->Left = r.Int16();
    s->Top = r.Int16();
    s->Width = r.Int16();
    s->Height = r.Int16();
    for (int i = 0; i < count; ++i) {
        const int tag = r.Byte();
        s->Append(LoadElement(r, tag, depth));
    }
    s->Modified = false;
    return s;
}

std::unique_ptr<TElement> LoadElement(ByteReader& r, int tag, int depth)
{
    std::unique_ptr<TElement> e = CreateElementForTag(static_cast<std::uint32_t>(tag));
    e->Left = r.Int16();
    e->Top = r.Int16();
    e->Width = r.Int16();
    e->Height = r.Int16();
    e->Selected = r.Bool();
    r.Skip(kCopiedFontBytes); // the full record follows
    e->SetFont(r.Font());
    e->Reserved = r.Int16();
    e->ContentLineWidth = r.Int16();
    e->BorderLineWidth = r.Int16();
    e->HAlign = r.Byte();
    e->VAlign = r.Byte();
    e->Lines = r.StringList();
    LoadCompoundParts(
        r, *e, [&r, depth] { return LoadSequence(r, depth + 1); }, EmptySequenceRecordBytes);
    return e;
}

std::unique_ptr<TElement> CreateElementForTag(std::uint32_t tag)
{
    std::unique_ptr<TElement> e;
    if (tag <= 0xFF && IsValidKind(static_cast<int>(tag)))
        e = CreateElement(static_cast<ElementKind>(tag));
    if (!e)
        throw DocumentError(QStringLiteral("Die Elementklasse %1 gibt es nicht.")
                                .arg(tag),
                            DocumentError::Reason::UnknownClass);
    return e;
}
