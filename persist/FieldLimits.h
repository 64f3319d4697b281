#pragma once

// Limits of the document file and the transfer stream.

#include "model/StorableText.h" // MaxStringLength, what a counted string holds
// The largest count an int16 count field can hold.
inline constexpr int MaxCount = 32767;
// Child sequences may nest this deep below the top-level sequence of a
// document file. Reading, laying out and drawing recurse once per level; the
// bound keeps a damaged or hostile file from exhausting the stack, and the
// writer refuses a deeper diagram so that every saved file opens again. No
// hand-made diagram comes near it.
inline constexpr int MaxNestingDepth = 100;
// The same for a sequence in a transfer stream or an undo snapshot. These
// come from this program's own diagrams, which pasting may nest deeper than a
// file allows; only a damaged stream goes beyond this.
inline constexpr int MaxStreamNestingDepth = 1000;
