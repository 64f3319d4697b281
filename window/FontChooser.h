#pragma once

#include "model/FontRec.h"

#include <QFont>
#include <functional>
#include <optional>

class QWidget;

// The font chooser of the dialogs: takes the font to start from and
// gives the chosen one, nothing when the user cancels. Tests put their own in
// place of the toolkit's font dialog.
using FontChooser = std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)>;

// The toolkit's font dialog.
std::optional<QFont> ChooseFontWithDialog(const QFont& initial, QWidget* parent);

// Name, size in points and the four style flags of a font record as a Qt
// font; a size of 0 or less leaves the default size.
QFont FontRecToQFont(const FontRec& rec);
// The name (at most 255 characters), the size in whole points and the four
// style flags of a Qt font. Colour and everything else is not kept.
FontRec FontRecFromQFont(const QFont& font);
