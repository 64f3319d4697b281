#pragma once

#include "Brush.h"
#include "FontRequest.h"
#include "Geometry.h"
#include "Pen.h"

#include <QString>
#include <array>
#include <optional>

namespace pf {

enum class MapMode : int { Pixels = 1, Isotropic = 7, Anisotropic = 8 };

// Values of the text alignment reference point.
namespace TextAlign {
inline constexpr int LeftTop = 0;
inline constexpr int RightTop = 2;
inline constexpr int CenterTop = 6;
inline constexpr int LeftBottom = 8;
inline constexpr int RightBottom = 10;
} // namespace TextAlign

inline constexpr int TechRasterDisplay = 1;
inline constexpr int TechRasterPrinter = 2;
inline constexpr int TechMetafile = 5;

struct DeviceCaps {
    int horzSizeMM = 0; // physical width in millimetres
    int vertSizeMM = 0; // physical height in millimetres
    int horzRes = 0;    // width in pixels
    int vertRes = 0;    // height in pixels
    int technology = TechRasterDisplay;
};

// The drawing surface everything in the program draws and measures on: a
// window, an image, a printer, a vector file or a picture recording.
//
// Logical coordinates map to device coordinates as
//   device = viewportOrg + (logical - windowOrg) * viewportExt / windowExt.
// In the isotropic mode the viewport extent is shrunk in one direction so that
// a logical unit is equally long in x and y; in the pixel mode logical units
// are device pixels.
//
// Pens, brushes and fonts are values: setting one replaces the current one.
// Text is measured with the unhinted design metrics of the font at its height
// in logical units, so a measurement does not depend on the mapping or zoom.
class Surface {
public:
    virtual ~Surface() = default;

    virtual void setMapMode(MapMode mode) = 0;
    virtual MapMode mapMode() const = 0;
    virtual void setWindowOrg(Coord x, Coord y) = 0;
    virtual void setWindowExt(Coord cx, Coord cy) = 0;
    virtual void setViewportOrg(Coord x, Coord y) = 0;
    virtual void setViewportExt(Coord cx, Coord cy) = 0;

    virtual DeviceCaps deviceCaps() const = 0;
    bool isPictureRecording() const { return deviceCaps().technology == TechMetafile; }

    virtual void setPen(const Pen& pen) = 0;
    virtual Pen pen() const = 0;
    virtual void setBrush(const Brush& brush) = 0;
    virtual Brush brush() const = 0;
    virtual void setFont(const FontRequest& font) = 0;
    virtual FontRequest font() const = 0;

    virtual void rectangle(Coord left, Coord top, Coord right, Coord bottom) = 0;
    virtual void ellipse(Coord left, Coord top, Coord right, Coord bottom) = 0;
    virtual void polygon(const std::array<Point, 3>& points) = 0;
    virtual void moveTo(Coord x, Coord y) = 0;
    virtual void lineTo(Coord x, Coord y) = 0;

    virtual void setTextAlign(int align) = 0;
    virtual int textAlign() const = 0;
    virtual void textOut(Coord x, Coord y, const QString& text) = 0;
    // Width and height of the text in the current font, logical units.
    virtual Size textExtent(const QString& text) = 0;
    // Width of the text whose tab characters advance to the next multiple of
    // tab from the start of the text, logical units.
    virtual Coord tabbedTextExtent(const QString& text, Coord tab) = 0;

    virtual void setBackgroundTransparent(bool transparent) = 0;
    virtual bool backgroundTransparent() const = 0;
    // NOT-XOR raster operation: drawing the same lines twice restores what was there.
    virtual void setNotXor(bool on) = 0;
    virtual void intersectClipRect(Coord left, Coord top, Coord right, Coord bottom) = 0;
    // The box of logical coordinates that drawing can still reach (the clip,
    // in the current mapping, with room for lines that are wider on the device
    // than their logical width), or nothing when everything counts as
    // visible. Drawing code may leave out what lies wholly outside it.
    virtual std::optional<Rect> visibleBox() const = 0;
};

} // namespace pf
