#include "ScreenMetrics.h"

#include <QScreen>

#include <cmath>

namespace {

// From about 25 dpi to about 500 dpi.
constexpr double kFewestUnitsPerPixel = 0.5;
constexpr double kMostUnitsPerPixel = 10.0;
constexpr double kDefaultDpi = 96.0;
// An inch is 254 page units: the caps say 254 millimetres over ten times
// the dots per inch, which keeps a tenth of a dot per inch.
constexpr int kInchesMeasured = 10;
constexpr int kMMPerTenInches = 254;

bool Plausible(double unitsPerPixel)
{
    return unitsPerPixel >= kFewestUnitsPerPixel && unitsPerPixel <= kMostUnitsPerPixel;
}

int Dots(double dpi) { return static_cast<int>(std::lround(dpi * kInchesMeasured)); }

} // namespace

double UnitsPerPixelX(const pf::DeviceCaps& caps) { return caps.horzSizeMM * 10.0 / caps.horzRes; }
double UnitsPerPixelY(const pf::DeviceCaps& caps) { return caps.vertSizeMM * 10.0 / caps.vertRes; }

pf::DeviceCaps ScreenCapsFromDpi(double logicalDpiX, double logicalDpiY)
{
    pf::DeviceCaps caps;
    caps.horzSizeMM = kMMPerTenInches;
    caps.vertSizeMM = kMMPerTenInches;
    caps.technology = pf::TechRasterDisplay;
    const bool usable = std::isfinite(logicalDpiX) && std::isfinite(logicalDpiY) && logicalDpiX > 0.0
        && logicalDpiY > 0.0;
    caps.horzRes = usable ? Dots(logicalDpiX) : 0;
    caps.vertRes = usable ? Dots(logicalDpiY) : 0;
    if (caps.horzRes <= 0 || caps.vertRes <= 0 || !Plausible(UnitsPerPixelX(caps))
        || !Plausible(UnitsPerPixelY(caps))) {
        caps.horzRes = Dots(kDefaultDpi);
        caps.vertRes = Dots(kDefaultDpi);
    }
    return caps;
}

pf::DeviceCaps ScreenCaps(const QScreen* screen)
{
    if (!screen)
        return ScreenCapsFromDpi(kDefaultDpi, kDefaultDpi);
    return ScreenCapsFromDpi(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}
