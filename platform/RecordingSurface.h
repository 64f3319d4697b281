#pragma once

#include "Surface.h"
#include "TextMeasurer.h"

#include <initializer_list>
#include <vector>

namespace pf {

// One recorded drawing operation, in the logical coordinates it was given.
struct RecordedOp {
    enum class Kind {
        SetMapMode,      // v[0] = mode
        SetWindowOrg,    // v[0], v[1]
        SetWindowExt,    // v[0], v[1]
        SetViewportOrg,  // v[0], v[1]
        SetViewportExt,  // v[0], v[1]
        SetPen,          // pen
        SetBrush,        // brush
        SetFont,         // font
        Rectangle,       // v[0..3] = left, top, right, bottom
        Ellipse,         // v[0..3]
        Polygon,         // v[0..5] = x0, y0, x1, y1, x2, y2
        MoveTo,          // v[0], v[1]
        LineTo,          // v[0], v[1]
        SetTextAlign,    // v[0]
        TextOut,         // v[0], v[1], text
        SetBackgroundTransparent, // v[0] = 0/1
        SetNotXor,       // v[0] = 0/1
        IntersectClipRect // v[0..3]
    };
    Kind kind = Kind::MoveTo;
    Coord v[6] = {0, 0, 0, 0, 0, 0};
    Pen pen;
    Brush brush;
    FontRequest font;
    QString text;
};

// A picture recording: it says it is a metafile (technology 5), keeps every
// operation in logical coordinates and can replay them onto another surface.
// Its text measurements come from the measurer it was given (the installed
// fonts by default); the drawing code does not rely on them for pictures.
class RecordingSurface final : public Surface {
public:
    RecordingSurface();
    explicit RecordingSurface(TextMeasurer& measurer);

    const std::vector<RecordedOp>& ops() const { return ops_; }
    void clear();
    // Plays every recorded operation, in order, onto the target.
    void replay(Surface& target) const;

    void setMapMode(MapMode mode) override;
    MapMode mapMode() const override { return mapMode_; }
    void setWindowOrg(Coord x, Coord y) override;
    void setWindowExt(Coord cx, Coord cy) override;
    void setViewportOrg(Coord x, Coord y) override;
    void setViewportExt(Coord cx, Coord cy) override;
    DeviceCaps deviceCaps() const override;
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
    // A picture is played onto any target at any size: everything counts as visible.
    std::optional<Rect> visibleBox() const override { return std::nullopt; }

private:
    // A new operation with its first coordinates (at most six).
    RecordedOp& add(RecordedOp::Kind kind, std::initializer_list<Coord> values = {});

    TextMeasurer* measurer_ = nullptr;
    std::vector<RecordedOp> ops_;
    MapMode mapMode_ = MapMode::Pixels;
    Pen pen_;
    Brush brush_;
    FontRequest font_;
    int textAlign_ = 0;
    bool transparent_ = false;
};

} // namespace pf
