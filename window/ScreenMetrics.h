#pragma once

#include "platform/Surface.h"

#include <QSize>
#include <QSizeF>

class QScreen;

// The size of a screen as the view mapping needs it: physical millimetres
// (whole ones, as a device reports them) and device-independent pixels, the
// pixels a window's client coordinates count. A screen that reports no
// plausible size (none at all, or far from any real screen's resolution)
// counts as a screen of exactly 96 dpi.
pf::DeviceCaps ScreenCaps(const QScreen* screen);
// The same from the figures a screen reports.
pf::DeviceCaps ScreenCapsFrom(QSizeF physicalMM, QSize pixels);

// Page units (tenths of a millimetre) per pixel of a device, horizontally and vertically.
double UnitsPerPixelX(const pf::DeviceCaps& caps);
double UnitsPerPixelY(const pf::DeviceCaps& caps);
