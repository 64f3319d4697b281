#include "TextMeasurer.h"

#include "Rounding.h"

namespace pf {

Size TextExtentWith(TextMeasurer& m, const FontRequest& font, const QString& text)
{
    return Size{RoundHalfEven(m.advance(font, text)), RoundHalfEven(m.ascent(font) + m.descent(font))};
}

Coord TabbedTextExtentWith(TextMeasurer& m, const FontRequest& font, const QString& text, Coord tab)
{
    if (!text.contains(QLatin1Char('\t')))
        return RoundHalfEven(m.advance(font, text));
    Coord x = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype t = text.indexOf(QLatin1Char('\t'), start);
        const QString seg = text.mid(start, t < 0 ? -1 : t - start);
        if (!seg.isEmpty())
            x += RoundHalfEven(m.advance(font, seg));
        if (t < 0)
            break;
        if (tab > 0)
            x = (x / tab + 1) * tab;
        start = t + 1;
    }
    return x;
}

} // namespace pf
