#pragma once

#include <QByteArray>

class QImage;

namespace pf {

// The system clipboard, as the editor uses it.

// Empties the clipboard and puts a picture there, as SVG ("image/svg+xml")
// and as an image (offered as PNG and the other image formats), so that
// drawing and office programs as well as image editors take it.
void PutPicture(const QByteArray& svg, const QImage& image);
// Whether the clipboard offers plain text.
bool ClipboardHasText();

} // namespace pf
