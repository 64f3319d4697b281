#pragma once

#include "platform/Surface.h"

class QScreen;

// The size of a screen as the view mapping needs it: physical millimetres
// (whole ones, as a device reports them) and device-independent pixels, the
// pixels a window's client coordinates count. A screen that reports no
// plausible size (none at all, or far from any real screen's resolution)
// counts as a 96-dpi screen of 1920 x 1080 pixels.
pf::DeviceCaps ScreenCaps(const QScreen* screen);

// Page units (tenths of a millimetre) per pixel of a device, horizontally and vertically.
double UnitsPerPixelX(const pf::DeviceCaps& caps);
double UnitsPerPixelY(const pf::DeviceCaps& caps);
