#pragma once

#include "model/Element.h"

#include <memory>

class ByteReader;
class ByteWriter;
class TStruktogramm;

// The document file's records of sequences and elements.

// Bytes of a sequence record without elements, and of the smallest element
// (tag byte and a base record without text).
inline constexpr qsizetype EmptySequenceRecordBytes = 10;
inline constexpr qsizetype SmallestElementRecordBytes = 1 + 285;

// Count, Left, Top, Width, Height, then each element's tag byte and record.
// depth counts the compound elements around the sequence (0 for the
// top-level sequence); a diagram nested deeper than MaxNestingDepth is not
// written, since it could not be read again.
void StoreSequence(ByteWriter& w, const TStruktogramm& s, int depth);
// The element's record without its tag: the base record, then what its
// class adds. depth is that of the enclosing sequence.
void StoreElement(ByteWriter& w, const TElement& e, int depth);

// A sequence record; depth counts the compound elements around it (0 for
// the top-level sequence).
std::unique_ptr<TStruktogramm> LoadSequence(ByteReader& r, int depth);
// An element record of the class with the given tag, made by the class's
// constructor and then filled from the record; the font is applied with
// SetFont so that LineHeight fits it. depth is that of the enclosing sequence.
std::unique_ptr<TElement> LoadElement(ByteReader& r, int tag, int depth);

// A new element of the class with this tag; refuses tags outside 2 to 9.
std::unique_ptr<TElement> CreateElementForTag(std::uint32_t tag);
