#pragma once

// Limits of the document file and the transfer stream.

// A counted string holds at most 255 characters.
inline constexpr int MaxStringLength = 255;
// The largest count an int16 count field can hold.
inline constexpr int MaxCount = 32767;
// Child sequences may nest this deep below the top-level sequence. Reading,
// laying out and drawing recurse once per level; the bound keeps a damaged
// or hostile file from exhausting the stack. No hand-made diagram comes near it.
inline constexpr int MaxNestingDepth = 100;
