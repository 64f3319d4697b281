#include "ScreenMetrics.h"

#include <QScreen>

#include <cmath>

namespace {

// From about 25 dpi to about 500 dpi.
constexpr double kFewestUnitsPerPixel = 0.5;
constexpr double kMostUnitsPerPixel = 10.0;

// Exactly 96 dpi both ways: 960 pixels are 254 whole millimetres.
pf::DeviceCaps Caps96Dpi()
{
    pf::DeviceCaps caps;
    caps.horzSizeMM = 254;
    caps.vertSizeMM = 254;
    caps.horzRes = 960;
    caps.vertRes = 960;
    caps.technology = pf::TechRasterDisplay;
    return caps;
}

bool Plausible(double unitsPerPixel)
{
    return unitsPerPixel >= kFewestUnitsPerPixel && unitsPerPixel <= kMostUnitsPerPixel;
}

} // namespace

double UnitsPerPixelX(const pf::DeviceCaps& caps) { return caps.horzSizeMM * 10.0 / caps.horzRes; }
double UnitsPerPixelY(const pf::DeviceCaps& caps) { return caps.vertSizeMM * 10.0 / caps.vertRes; }

pf::DeviceCaps ScreenCapsFrom(QSizeF physicalMM, QSize pixels)
{
    pf::DeviceCaps caps;
    caps.horzSizeMM = static_cast<int>(std::lround(physicalMM.width()));
    caps.vertSizeMM = static_cast<int>(std::lround(physicalMM.height()));
    caps.horzRes = pixels.width();
    caps.vertRes = pixels.height();
    caps.technology = pf::TechRasterDisplay;
    if (caps.horzSizeMM <= 0 || caps.vertSizeMM <= 0 || caps.horzRes <= 0 || caps.vertRes <= 0
        || !Plausible(UnitsPerPixelX(caps)) || !Plausible(UnitsPerPixelY(caps)))
        return Caps96Dpi();
    return caps;
}

pf::DeviceCaps ScreenCaps(const QScreen* screen)
{
    if (!screen)
        return Caps96Dpi();
    return ScreenCapsFrom(screen->physicalSize(), screen->size());
}
