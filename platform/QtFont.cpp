#include "QtFont.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace pf {

namespace {

// There is no symbol font on the systems we run on; the few symbol-font
// characters the program uses are all in Liberation Sans.
const QString SymbolReplacementFamily = QStringLiteral("Liberation Sans");

// Em height used when a request leaves the height open.
constexpr double DefaultEmHeight = 16.0;

// Pixel size at which a face's cell height is taken; large enough that the
// 1/64 pixel granularity of the font engine does not matter.
constexpr int ReferencePixelSize = 2048;

QString FamilyOf(const FontRequest& req)
{
    if (req.charSet == SymbolCharset)
        return SymbolReplacementFamily;
    return req.faceName;
}

// Width, escapement and orientation are not used: all text the program draws
// is upright and of natural width. Kerning is off, as in the measurements.
QFont BaseFont(const FontRequest& req)
{
    QFont f;
    const QString family = FamilyOf(req);
    if (!family.isEmpty())
        f.setFamilies({family});
    f.setWeight(static_cast<QFont::Weight>(std::clamp(req.weight > 0 ? req.weight : FwNormal, 1, 1000)));
    f.setItalic(req.italic != 0);
    f.setUnderline(req.underline != 0);
    f.setStrikeOut(req.strikeOut != 0);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

// Cell height (ascent + descent) per em of the face the request resolves to.
double CellPerEm(const FontRequest& req)
{
    static std::mutex mutex;
    static QHash<QString, double> cache;

    const QString key = FamilyOf(req) + QLatin1Char('|') + QString::number(req.weight)
        + QLatin1Char('|') + QString::number(req.italic != 0);
    const std::lock_guard<std::mutex> lock(mutex);
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    if (cache.size() >= 256) // face names come from files: keep the table small
        cache.clear();
    QFont f = BaseFont(req);
    f.setPixelSize(ReferencePixelSize);
    const QFontMetricsF fm(f);
    double ratio = (fm.ascent() + fm.descent()) / ReferencePixelSize;
    if (!(ratio > 0.0))
        ratio = 1.0;
    cache.insert(key, ratio);
    return ratio;
}

} // namespace

double EmHeight(const FontRequest& req)
{
    if (req.height < 0)
        return -static_cast<double>(req.height);
    if (req.height > 0)
        return req.height / CellPerEm(req);
    return DefaultEmHeight;
}

QtFontForm ToQtFontForm(const FontRequest& req)
{
    QtFontForm form;
    form.font = BaseFont(req);
    const double em = EmHeight(req);
    const int px = std::max(1, static_cast<int>(std::lround(std::min(em, 1.0e6))));
    form.font.setPixelSize(px);
    form.scale = em / px;
    return form;
}

QFont ToQFont(const FontRequest& req)
{
    return ToQtFontForm(req).font;
}

QString ToDisplayText(const FontRequest& req, const QString& text)
{
    if (req.charSet != SymbolCharset)
        return text;
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case 0xA3: c = QChar(0x2264); break; // less-than or equal to
        case 0xB3: c = QChar(0x2265); break; // greater-than or equal to
        case 0xB9: c = QChar(0x2260); break; // not equal to
        case 0xAB: c = QChar(0x2194); break; // left right arrow
        case 0xAC: c = QChar(0x2190); break; // leftwards arrow
        case 0xAD: c = QChar(0x2191); break; // upwards arrow
        case 0xAE: c = QChar(0x2192); break; // rightwards arrow
        case 0xAF: c = QChar(0x2193); break; // downwards arrow
        default: break;
        }
    }
    return out;
}

} // namespace pf
