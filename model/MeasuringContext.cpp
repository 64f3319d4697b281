#include "MeasuringContext.h"

#include "Text.h"
#include "platform/QtSurface.h"
#include "platform/Rounding.h"

#include <cmath>

namespace {
MeasuringContext* g_active = nullptr;
unsigned g_generation = 1;

void Activate(MeasuringContext* ctx)
{
    if (ctx == g_active)
        return;
    g_active = ctx;
    if (++g_generation == 0)
        g_generation = 1;
}
} // namespace

unsigned ActiveContextGeneration() { return g_generation; }

MeasuringContext& ActiveContext()
{
    if (g_active)
        return *g_active;
    static SurfaceMeasuringContext builtIn;
    return builtIn;
}

void SetActiveContext(MeasuringContext* ctx) { Activate(ctx); }

ActiveContextGuard::ActiveContextGuard(MeasuringContext& ctx)
    : previous_(g_active)
{
    Activate(&ctx);
}

ActiveContextGuard::~ActiveContextGuard() { Activate(previous_); }

void ViewMapping::ApplyTo(pf::Surface& surface) const
{
    using pf::RoundHalfEven;
    surface.setMapMode(pf::MapMode::Isotropic);
    surface.setWindowOrg(RoundHalfEven(UnitsPerPixelX * HorzScrollPos / Zoom) - 100,
                         RoundHalfEven(UnitsPerPixelY * VertScrollPos / Zoom) - 100);
    surface.setWindowExt(RoundHalfEven(ClientWidth * UnitsPerPixelX / Zoom),
                         RoundHalfEven(ClientHeight * UnitsPerPixelY / Zoom));
    surface.setViewportOrg(0, 0);
    surface.setViewportExt(ClientWidth, ClientHeight);
}

pf::Point ViewMapping::ClientToPage(int x, int y) const
{
    // In doubles, which hold every sum of two ints exactly; the result is
    // bounded to a Coord's range whatever the input.
    using pf::RoundHalfEven;
    return pf::Point{
        RoundHalfEven(std::nearbyint(UnitsPerPixelX * (static_cast<double>(HorzScrollPos) + x) / Zoom) - 100.0),
        RoundHalfEven(std::nearbyint(UnitsPerPixelY * (static_cast<double>(VertScrollPos) + y) / Zoom) - 100.0)};
}

SurfaceMeasuringContext::SurfaceMeasuringContext(pf::Surface& surface)
    : surface_(&surface)
{
    Init();
}

SurfaceMeasuringContext::SurfaceMeasuringContext()
    : SurfaceMeasuringContext(std::make_unique<pf::QtSurface>())
{
}

SurfaceMeasuringContext::SurfaceMeasuringContext(std::unique_ptr<pf::Surface> owned)
    : owned_(std::move(owned))
    , surface_(owned_.get())
{
    Init();
}

void SurfaceMeasuringContext::Init()
{
    const pf::DeviceCaps caps = surface_->deviceCaps();
    if (caps.horzRes > 0 && caps.vertRes > 0 && caps.horzSizeMM > 0 && caps.vertSizeMM > 0) {
        View.UnitsPerPixelX = caps.horzSizeMM * 10.0 / caps.horzRes;
        View.UnitsPerPixelY = caps.vertSizeMM * 10.0 / caps.vertRes;
    }
    SetBlockFont(DefaultFont());
}

SurfaceMeasuringContext::~SurfaceMeasuringContext() = default;

void SurfaceMeasuringContext::SetBlockFont(const FontRec& font)
{
    blockFont_ = font;
    View.ApplyTo(*surface_);
    blockLineHeight_ = LineHeightOn(*surface_, font);
}
