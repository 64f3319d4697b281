#include "ScreenMetrics.h"

#include "platform/QtSurface.h"

#include <QScreen>

#include <cmath>

namespace {

// From about 25 dpi to about 500 dpi.
constexpr double kFewestUnitsPerPixel = 0.5;
constexpr double kMostUnitsPerPixel = 10.0;

bool Plausible(double unitsPerPixel)
{
    return unitsPerPixel >= kFewestUnitsPerPixel && unitsPerPixel <= kMostUnitsPerPixel;
}

} // namespace

double UnitsPerPixelX(const pf::DeviceCaps& caps) { return caps.horzSizeMM * 10.0 / caps.horzRes; }
double UnitsPerPixelY(const pf::DeviceCaps& caps) { return caps.vertSizeMM * 10.0 / caps.vertRes; }

pf::DeviceCaps ScreenCaps(const QScreen* screen)
{
    if (!screen)
        return pf::QtSurface::DefaultScreenCaps();
    pf::DeviceCaps caps;
    caps.horzSizeMM = static_cast<int>(std::lround(screen->physicalSize().width()));
    caps.vertSizeMM = static_cast<int>(std::lround(screen->physicalSize().height()));
    caps.horzRes = screen->size().width();
    caps.vertRes = screen->size().height();
    caps.technology = pf::TechRasterDisplay;
    if (caps.horzSizeMM <= 0 || caps.vertSizeMM <= 0 || caps.horzRes <= 0 || caps.vertRes <= 0
        || !Plausible(UnitsPerPixelX(caps)) || !Plausible(UnitsPerPixelY(caps)))
        return pf::QtSurface::DefaultScreenCaps();
    return caps;
}
