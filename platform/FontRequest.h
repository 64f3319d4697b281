#pragma once

#include "Geometry.h"

#include <QString>
#include <cstdint>

namespace pf {

inline constexpr std::uint8_t AnsiCharset = 0;
inline constexpr std::uint8_t SymbolCharset = 2;
inline constexpr std::uint8_t ProofQuality = 2;
inline constexpr int FwNormal = 400;
inline constexpr int FwBold = 700;
inline constexpr int MaxFaceNameLength = 31;

// A logical-font description. height is in logical units of the surface the
// font is used on; a negative height asks for that character (em) height, a
// positive one for that cell height (em plus internal leading).
struct FontRequest {
    Coord height = 0;
    Coord width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = FwNormal;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = AnsiCharset;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = ProofQuality;
    std::uint8_t pitchAndFamily = 4;
    QString faceName;

    friend bool operator==(const FontRequest& a, const FontRequest& b)
    {
        return a.height == b.height && a.width == b.width && a.escapement == b.escapement
            && a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic
            && a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet
            && a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision
            && a.quality == b.quality && a.pitchAndFamily == b.pitchAndFamily && a.faceName == b.faceName;
    }
    friend bool operator!=(const FontRequest& a, const FontRequest& b) { return !(a == b); }
};

} // namespace pf
