#pragma once

#include "platform/Surface.h"

class QScreen;

// The screen as the view mapping needs it: its logical dots per inch in
// device-independent pixels, the pixels a window's client coordinates count.
// The diagram thus keeps its size next to the menus and dialogs at every
// scale factor of the desktop, and is drawn sharp in the device pixels
// beneath. A screen that reports no plausible resolution (none at all, or far
// from any real screen's) counts as one of exactly 96 dpi.
pf::DeviceCaps ScreenCaps(const QScreen* screen);
// The same from the logical dots per inch a screen reports.
pf::DeviceCaps ScreenCapsFromDpi(double logicalDpiX, double logicalDpiY);

// Page units (tenths of a millimetre) per pixel of a device, horizontally and vertically.
double UnitsPerPixelX(const pf::DeviceCaps& caps);
double UnitsPerPixelY(const pf::DeviceCaps& caps);
