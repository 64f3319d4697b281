#pragma once

#include "QtFont.h"
#include "Surface.h"

#include <QTransform>

class QPainter;
class QPaintDevice;

namespace pf {

// A surface over a QPainter (window, image, printer, SVG or PDF file).
// Logical coordinates are mapped onto the coordinate system the painter had
// when the surface was made; that transform (a print offset, a device pixel
// ratio) is kept underneath the mapping.
class QtSurface final : public Surface {
public:
    QtSurface(QPainter& painter, const DeviceCaps& caps);
    // Measures only: drawing does nothing; reports a 96-dpi 1920x1080 screen.
    QtSurface();

    static DeviceCaps CapsOf(const QPaintDevice& device, int technology);

    // For a screen: each pen is drawn a whole number of device pixels wide
    // (its width rounded once, at least one pixel), so that every edge of an
    // outline looks as wide as the others at any zoom and device pixel ratio.
    // Off by default: files and printers get the exact widths.
    void setWholePixelPens(bool on);
    static DeviceCaps DefaultScreenCaps();

    // The logical-to-device transform of the current mapping (without the
    // painter's base transform).
    QTransform mappingTransform() const;
    // Viewport extent after the isotropic adjustment.
    Size effectiveViewportExt() const { return viewportExt_; }
    Size windowExt() const { return windowExt_; }
    Point windowOrg() const { return windowOrg_; }
    Point viewportOrg() const { return viewportOrg_; }
    Point currentPosition() const { return current_; }
    bool notXor() const { return notXor_; }

    void setMapMode(MapMode mode) override;
    MapMode mapMode() const override { return mapMode_; }
    void setWindowOrg(Coord x, Coord y) override;
    void setWindowExt(Coord cx, Coord cy) override;
    void setViewportOrg(Coord x, Coord y) override;
    void setViewportExt(Coord cx, Coord cy) override;
    DeviceCaps deviceCaps() const override { return caps_; }
    void setPen(const Pen& pen) override;
    Pen pen() const override { return pen_; }
    void setBrush(const Brush& brush) override;
    Brush brush() const override { return brush_; }
    void setFont(const FontRequest& font) override;
    FontRequest font() const override { return font_; }
    void rectangle(Coord left, Coord top, Coord right, Coord bottom) override;
    void ellipse(Coord left, Coord top, Coord right, Coord bottom) override;
    void polygon(const std::array<Point, 3>& points) override;
    void moveTo(Coord x, Coord y) override;
    void lineTo(Coord x, Coord y) override;
    void setTextAlign(int align) override;
    int textAlign() const override { return textAlign_; }
    void textOut(Coord x, Coord y, const QString& text) override;
    Size textExtent(const QString& text) override;
    Coord tabbedTextExtent(const QString& text, Coord tab) override;
    void setBackgroundTransparent(bool transparent) override;
    bool backgroundTransparent() const override { return transparent_; }
    void setNotXor(bool on) override;
    void intersectClipRect(Coord left, Coord top, Coord right, Coord bottom) override;
    // The painter's clip box; nothing while the painter does not clip.
    std::optional<Rect> visibleBox() const override;

private:
    void fixIsotropic();
    void applyTransform();
    void applyPen();
    double devicePixelsPerUnit() const;
    void applyBrush();
    void applyBackground();
    std::optional<Rect> computeVisibleBox() const;

    QPainter* painter_ = nullptr;
    bool wholePixelPens_ = false;
    DeviceCaps caps_;
    QTransform base_;
    MapMode mapMode_ = MapMode::Pixels;
    Point windowOrg_;
    Point viewportOrg_;
    Size windowExt_{1, 1};
    Size viewportExt_{1, 1};
    Pen pen_;
    Brush brush_;
    FontRequest font_;
    QtFontForm fontForm_;
    int textAlign_ = TextAlign::LeftTop;
    bool transparent_ = false;
    bool notXor_ = false;
    bool antialiasBeforeNotXor_ = false;
    Point current_;
    // The visible box of the current mapping and clip, computed when first asked.
    mutable std::optional<Rect> visibleBox_;
    mutable bool visibleBoxKnown_ = false;
};

} // namespace pf
