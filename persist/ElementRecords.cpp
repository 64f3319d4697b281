#include "ElementRecords.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "CompoundParts.h"
#include "persist/DocumentFile.h"
#include "model/Sequence.h"

namespace {

// The selection flag is followed by a copy of the font record's first seven
// bytes (the name's length byte and its first six characters).
constexpr qsizetype kCopiedFontBytes = 7;

void StoreLines(ByteWriter& w, const QStringList& lines)
{
    w.Count(lines.size());
    for (const QString& line : lines)
        w.CountedString(line);
}

void StoreOptionalSequence(ByteWriter& w, const TStruktogramm* s)
{
    if (s) {
        StoreSequence(w, *s);
    } else {
        const TStruktogramm empty;
        StoreSequence(w, empty);
    }
}

} // namespace

void StoreSequence(ByteWriter& w, const TStruktogramm& s)
{
    w.Count(s.Count());
    w.Coord16(s.Left);
    w.Coord16(s.Top);
    w.Coord16(s.Width);
    w.Coord16(s.Height);
    for (int i = 0; i < s.Count(); ++i) {
        const TElement& e = s.At(i);
        w.Byte(static_cast<std::uint8_t>(e.Kind()));
        StoreElement(w, e);
    }
}

void StoreElement(ByteWriter& w, const TElement& e)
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
    StoreLines(w, e.Lines);
    StoreCompoundParts(w, e, [&w](const TStruktogramm* child) { StoreOptionalSequence(w, child); });
}

std::unique_ptr<TStruktogramm> LoadSequence(ByteReader& r, int depth)
{
    CheckNestingDepth(depth);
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
    const int lines = r.Count(2);
    e->Lines.reserve(lines);
    for (int i = 0; i < lines; ++i)
        e->Lines.append(r.CountedString());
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
        throw DocumentError(QStringLiteral("Die Datei ist beschädigt: Die Elementklasse %1 gibt es nicht.")
                                .arg(tag),
                            DocumentError::Reason::UnknownClass);
    return e;
}
