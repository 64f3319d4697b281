#pragma once

#include "FontRec.h"

#include <cstdint>

// Format exchanged between the selected elements and the block format dialog.
// A zero or empty field leaves the element's own value when applied.
struct FormatRec {
    std::uint8_t HAlign = 0;
    std::uint8_t VAlign = 0;
    std::int16_t BorderLineWidth = 0;
    std::int16_t ContentLineWidth = 0;
    FontRec Font;
};
