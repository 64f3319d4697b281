#include "Text.h"

#include "Element.h"
#include "MeasuringContext.h"
#include "platform/Rounding.h"

namespace {

const QString kSymbolFace = QStringLiteral("Symbol");

// Two-character operators drawn as one character of the symbol set. The
// arrow is always drawn; the comparisons only when the user asks for it.
struct SymbolPair {
    char16_t first;
    char16_t second;
    char16_t symbol; // code in the symbol character set
    bool always;
};
constexpr SymbolPair kSymbolPairs[] = {
    {u'<', u'-', 0xAC, true},  // left arrow
    {u'<', u'=', 0xA3, false}, // less than or equal
    {u'>', u'=', 0xB3, false}, // greater than or equal
    {u'<', u'>', 0xB9, false}, // not equal
    {u'!', u'=', 0xB9, false}, // not equal
};

// The symbol to draw for the two characters at i, or 0.
char16_t SymbolAt(const QString& text, qsizetype i)
{
    if (i + 1 >= text.size())
        return 0;
    const char16_t a = text[i].unicode();
    const char16_t b = text[i + 1].unicode();
    for (const SymbolPair& p : kSymbolPairs) {
        if (p.first == a && p.second == b && (p.always || OperatorSymbols))
            return p.symbol;
    }
    return 0;
}

// The window's surface in the mapping a picture's text is measured in: the
// view mapping at 100 % without the margin round the sheet.
void ApplyPictureMeasuringMapping(MeasuringContext& ctx, pf::Surface& m)
{
    using pf::RoundHalfEven;
    const double ux = ctx.UnitsPerPixelX();
    const double uy = ctx.UnitsPerPixelY();
    const int cw = ctx.ClientWidth();
    const int ch = ctx.ClientHeight();
    m.setMapMode(pf::MapMode::Isotropic);
    m.setWindowOrg(RoundHalfEven(ux * ctx.HorzScrollPos()), RoundHalfEven(uy * ctx.VertScrollPos()));
    m.setWindowExt(RoundHalfEven(cw * ux), RoundHalfEven(ch * uy));
    m.setViewportOrg(0, 0);
    m.setViewportExt(cw, ch);
}

} // namespace

pf::FontRequest FontToLogFont(const FontRec& rec)
{
    pf::FontRequest f;
    f.height = -pf::RoundHalfEven(rec.Size * 254.0 / 72.0);
    f.weight = (rec.Style & FontRec::Bold) ? pf::FwBold : pf::FwNormal;
    f.italic = (rec.Style & FontRec::Italic) ? 1 : 0;
    f.underline = (rec.Style & FontRec::Underline) ? 1 : 0;
    f.strikeOut = (rec.Style & FontRec::StrikeOut) ? 1 : 0;
    f.charSet = rec.Name == kSymbolFace ? pf::SymbolCharset : pf::AnsiCharset;
    f.quality = pf::ProofQuality;
    f.pitchAndFamily = 4;
    f.faceName = rec.Name.left(pf::MaxFaceNameLength);
    return f;
}

pf::FontRequest ScaledFont(const FontRec& rec, double s)
{
    pf::FontRequest f = FontToLogFont(rec);
    f.height = pf::RoundHalfEven(f.height * s);
    return f;
}

pf::FontRequest CanvasFont(const FontRec& rec)
{
    // The same face, height and style as the drawing font, so that what is
    // measured is what is drawn.
    return FontToLogFont(rec);
}

Coord LineHeightOn(pf::Surface& surface, const FontRec& rec)
{
    surface.setFont(CanvasFont(rec));
    return surface.textExtent(QString(QChar(0xC4))).cy;
}

Coord MeasureLineHeight(const FontRec& rec) { return LineHeightOn(ActiveContext().MappedCanvas(), rec); }

void DrawTextLine(pf::Surface& target, Coord x, Coord y, const QString& text, Coord tab,
                  std::uint8_t align, const FontRec& rec, double s)
{
    MeasuringContext& ctx = ActiveContext();
    const bool picture = target.isPictureRecording();
    pf::Surface& canvas = ctx.CanvasSurface();
    pf::Surface& m = picture ? canvas : target;

    pf::FontRequest previous;
    if (picture) {
        ApplyPictureMeasuringMapping(ctx, canvas);
        previous = m.font();
        m.setFont(ScaledFont(rec, s));
    } else if (&canvas != &target) {
        ctx.SetViewMapping(canvas);
    }

    // The full width is used; a 16-bit cut-off would misplace very long
    // lines at large scales.
    const Coord w = m.tabbedTextExtent(text, tab);
    if (align == 3)
        x -= w;
    else if (align == 2)
        x -= w / 2;

    target.setTextAlign(pf::TextAlign::LeftTop);

    Coord pos = 0;
    QString seg;
    auto flush = [&]() {
        if (seg.isEmpty())
            return;
        target.textOut(x + pos, y, seg);
        pos += m.textExtent(seg).cx;
        seg.clear();
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\t')) {
            flush();
            if (tab > 0)
                x += (pos / tab + 1) * tab;
            pos = 0;
        } else if (const char16_t sym = SymbolAt(text, i)) {
            flush();
            FontRec symbol = rec;
            symbol.Name = kSymbolFace;
            const pf::FontRequest symbolFont = ScaledFont(symbol, s);
            target.setFont(symbolFont);
            if (picture)
                m.setFont(symbolFont);
            const QString symbolText{QChar(sym)};
            target.textOut(x + pos, y, symbolText);
            pos += m.textExtent(symbolText).cx;
            const pf::FontRequest own = ScaledFont(rec, s);
            if (picture)
                m.setFont(own);
            target.setFont(own);
            ++i; // the operator's second character
        } else {
            seg.append(c);
        }
    }
    flush();

    if (picture)
        m.setFont(previous);
}

void DrawTextBlock(const TElement& e, pf::Surface& target)
{
    if (e.Lines.isEmpty())
        return;
    Coord v = TextMarginY;
    switch (e.VAlign) {
    case 2: v = (e.Height - e.TextHeight) / 2 + TextMarginY; break;
    case 3: v = e.Height - e.TextHeight + TextMarginY; break;
    default: break; // 0 and 1: top; anything else (a foreign file) as top
    }
    Coord x = e.Left + TextMarginX;
    switch (e.HAlign) {
    case 2: x = e.Left + e.Width / 2; break;
    case 3: x = e.Left + e.Width - TextMarginX; break;
    default: break;
    }
    for (int i = 0; i < e.Lines.size(); ++i) {
        DrawTextLine(target, ScaleX(x), ScaleY(e.Top + v + (e.LineHeight + LineSpacing) * i), e.Lines[i],
                     ScaleLength(TabWidth), e.HAlign, e.Font, DrawScale);
    }
}
