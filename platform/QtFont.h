#pragma once

#include "FontRequest.h"

#include <QFont>
#include <QString>

namespace pf {

// How a font request becomes a Qt font. Measuring and drawing both go through
// here, so that what is drawn is exactly as wide as what was measured.
//
// The Qt font has an integer pixel size near the em height; the em height
// itself can be fractional (a positive height asks for a cell height), so the
// remaining factor em / pixel size is reported separately. Pixel sizes are
// logical units of whatever painter the font is used on, which keeps the
// metrics independent of the device resolution.
struct QtFontForm {
    QFont font;
    double scale = 1.0; // logical units per font pixel
};

// Em height in logical units the request asks for.
double EmHeight(const FontRequest& req);

QtFontForm ToQtFontForm(const FontRequest& req);
QFont ToQFont(const FontRequest& req);

// The text as it must be drawn or measured in the Qt font: a symbol-charset
// request gets the Unicode characters for the symbol-font codes it uses.
QString ToDisplayText(const FontRequest& req, const QString& text);

} // namespace pf
