#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The font record of elements, the page texts and the format record.
struct FontRec {
    static constexpr std::uint8_t Bold = 1;
    static constexpr std::uint8_t Italic = 2;
    static constexpr std::uint8_t Underline = 4;
    static constexpr std::uint8_t StrikeOut = 8;
    static constexpr int MaxNameLength = 255;
    // The style byte of the four attributes.
    static constexpr std::uint8_t StyleOf(bool bold, bool italic, bool underline, bool strikeOut)
    {
        return static_cast<std::uint8_t>((bold ? Bold : 0) | (italic ? Italic : 0) | (underline ? Underline : 0) |
                                         (strikeOut ? StrikeOut : 0));
    }

    QString Name;            // face name, at most 255 characters
    std::int16_t Size = 0;   // points
    std::uint8_t Style = 0;  // Bold | Italic | Underline | StrikeOut

    friend bool operator==(const FontRec& a, const FontRec& b)
    {
        return a.Name == b.Name && a.Size == b.Size && a.Style == b.Style;
    }
    friend bool operator!=(const FontRec& a, const FontRec& b) { return !(a == b); }
};

// Stored form: a length byte and 255 name bytes (code page 1252), the size as
// little-endian int16, the style byte.
inline constexpr std::size_t FontRecBytes = 259;
using FontRecData = std::array<std::uint8_t, FontRecBytes>;

FontRecData FontRecToBytes(const FontRec& font);
// A length byte above 255 cannot occur; the unused name bytes are ignored.
// Style bits 4 to 7 are dropped.
FontRec FontRecFromBytes(const std::uint8_t* data);

FontRec DefaultFont(std::int16_t size = 10, std::uint8_t style = 0); // "Arial"
