#pragma once

#include "FontRec.h"
#include "ModelGlobals.h"
#include "platform/Surface.h"

#include <memory>

// What the element model needs from the active diagram window: a surface to
// measure on (in the window's view mapping, so measured sizes are page
// units), the default font and line height of new elements, and the figures
// of the screen mapping for measuring text destined for a picture.
class MeasuringContext {
public:
    virtual ~MeasuringContext() = default;

    // The window's own surface, mapping untouched.
    virtual pf::Surface& CanvasSurface() = 0;
    // Puts the surface into the window's view mapping.
    virtual void SetViewMapping(pf::Surface& surface) = 0;

    virtual FontRec BlockFont() const = 0;
    virtual Coord BlockLineHeight() const = 0;
    virtual double UnitsPerPixelX() const = 0;
    virtual double UnitsPerPixelY() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual int HorzScrollPos() const = 0;
    virtual int VertScrollPos() const = 0;

    // The canvas, put into the view mapping.
    pf::Surface& MappedCanvas()
    {
        pf::Surface& s = CanvasSurface();
        SetViewMapping(s);
        return s;
    }
};

// The context the element model works against. Never null: while no window
// is active, a built-in context over the installed fonts answers.
MeasuringContext& ActiveContext();
// Makes ctx the active context (nullptr: back to the built-in one).
void SetActiveContext(MeasuringContext* ctx);
// Changes whenever another context becomes active (never 0), so that
// measurements remembered under one context are not taken for another's.
unsigned ActiveContextGeneration();

// The screen mapping of a diagram window: isotropic, page units at the zoom,
// the sheet's corner 100 page units inside the client area.
struct ViewMapping {
    double Zoom = 1.0;
    double UnitsPerPixelX = 254.0 / 96.0; // page units (0.1 mm) per pixel at 96 dpi
    double UnitsPerPixelY = 254.0 / 96.0;
    int ClientWidth = 800;
    int ClientHeight = 600;
    int HorzScrollPos = 0;
    int VertScrollPos = 0;

    void ApplyTo(pf::Surface& surface) const;
    // Client pixel to page units, the inverse of the mapping up to rounding.
    pf::Point ClientToPage(int x, int y) const;
};

// A measuring context over any surface with a view mapping of its own;
// serves where no window exists (headless work, tests) and as the base of the
// diagram window's context. BlockFont is "Arial" 10 pt; BlockLineHeight is
// measured on the surface.
class SurfaceMeasuringContext : public MeasuringContext {
public:
    explicit SurfaceMeasuringContext(pf::Surface& surface);
    // Owns a measure-only surface over the installed fonts.
    SurfaceMeasuringContext();
    ~SurfaceMeasuringContext() override;

    pf::Surface& CanvasSurface() override { return *surface_; }
    void SetViewMapping(pf::Surface& surface) override { View.ApplyTo(surface); }
    FontRec BlockFont() const override { return blockFont_; }
    Coord BlockLineHeight() const override { return blockLineHeight_; }
    double UnitsPerPixelX() const override { return View.UnitsPerPixelX; }
    double UnitsPerPixelY() const override { return View.UnitsPerPixelY; }
    int ClientWidth() const override { return View.ClientWidth; }
    int ClientHeight() const override { return View.ClientHeight; }
    int HorzScrollPos() const override { return View.HorzScrollPos; }
    int VertScrollPos() const override { return View.VertScrollPos; }

    // Sets the default font of new elements and measures its line height.
    void SetBlockFont(const FontRec& font);

    ViewMapping View;

private:
    explicit SurfaceMeasuringContext(std::unique_ptr<pf::Surface> owned);
    void Init();

    std::unique_ptr<pf::Surface> owned_;
    pf::Surface* surface_ = nullptr;
    FontRec blockFont_;
    Coord blockLineHeight_ = 0;
};

// Makes a context active for the lifetime of the guard.
class ActiveContextGuard {
public:
    explicit ActiveContextGuard(MeasuringContext& ctx);
    ~ActiveContextGuard();
    ActiveContextGuard(const ActiveContextGuard&) = delete;
    ActiveContextGuard& operator=(const ActiveContextGuard&) = delete;

private:
    MeasuringContext* previous_;
};
