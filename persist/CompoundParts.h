#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class ByteReader;
class ByteWriter;
class TElement;
class TStruktogramm;

// What the compound classes add after the base part of their record. The
// document file and the transfer stream share this shape and differ only in
// how a child sequence is written and read, which the caller passes in.
//   decision: YesBranch, NoBranch
//   loops:    Body
//   case:     bool HasOtherwise, int16 CaseCount m, m × (label, branch)

// storeChild gets nullptr for a child sequence that was never built and then
// writes an empty sequence.
using StoreChild = std::function<void(const TStruktogramm*)>;
using LoadChild = std::function<std::unique_ptr<TStruktogramm>()>;

void StoreCompoundParts(ByteWriter& w, const TElement& e, const StoreChild& storeChild);
// minChildBytes: the fewest bytes a child sequence takes, to refuse a case
// count that the rest of the data cannot hold.
void LoadCompoundParts(ByteReader& r, TElement& e, const LoadChild& loadChild, qsizetype minChildBytes);
