#pragma once

#include "platform/Surface.h"

#include <QByteArray>
#include <QString>

// Qt's SVG generator writes the title, the description and font family names
// as it is given them, without escaping, and copies control characters into
// its text elements. These helpers make its output well-formed XML 1.0.

// The text with the characters XML reserves (& < > ") and the white space an
// attribute would lose (tab, line feed, carriage return) written as references.
// Other control characters are left for DropDisallowedControls.
QString XmlEscaped(const QString& text);

// Removes every control character XML 1.0 does not allow (U+0000 to U+001F
// but tab, line feed and carriage return) from UTF-8 encoded XML. None of them
// is part of any markup, and no byte of a longer UTF-8 sequence is below 0x80,
// so this removes them from the texts and touches nothing else.
void DropDisallowedControls(QByteArray& xml);

// Empty if the bytes are a well-formed XML document; otherwise where and why not.
QString XmlWellFormednessError(const QByteArray& xml);

// Forwards every operation to its target, with each font's face name escaped
// by XmlEscaped: the generator puts the name into an attribute as it is.
// The SVG file keeps only the name, the size and where each text starts, so
// the escaped name changes nothing else in it; only a centred or right-aligned
// text in an installed font whose name holds one of the escaped characters
// would be placed by the metrics of the fallback font.
class FaceNameEscapingSurface final : public pf::Surface {
public:
    explicit FaceNameEscapingSurface(pf::Surface& target)
        : target_(target)
        , font_(target.font())
    {
    }

    void setMapMode(pf::MapMode mode) override { target_.setMapMode(mode); }
    pf::MapMode mapMode() const override { return target_.mapMode(); }
    void setWindowOrg(pf::Coord x, pf::Coord y) override { target_.setWindowOrg(x, y); }
    void setWindowExt(pf::Coord cx, pf::Coord cy) override { target_.setWindowExt(cx, cy); }
    void setViewportOrg(pf::Coord x, pf::Coord y) override { target_.setViewportOrg(x, y); }
    void setViewportExt(pf::Coord cx, pf::Coord cy) override { target_.setViewportExt(cx, cy); }
    pf::DeviceCaps deviceCaps() const override { return target_.deviceCaps(); }
    void setPen(const pf::Pen& pen) override { target_.setPen(pen); }
    pf::Pen pen() const override { return target_.pen(); }
    void setBrush(const pf::Brush& brush) override { target_.setBrush(brush); }
    pf::Brush brush() const override { return target_.brush(); }
    void setFont(const pf::FontRequest& font) override;
    pf::FontRequest font() const override { return font_; }
    void rectangle(pf::Coord left, pf::Coord top, pf::Coord right, pf::Coord bottom) override
    {
        target_.rectangle(left, top, right, bottom);
    }
    void ellipse(pf::Coord left, pf::Coord top, pf::Coord right, pf::Coord bottom) override
    {
        target_.ellipse(left, top, right, bottom);
    }
    void polygon(const std::array<pf::Point, 3>& points) override { target_.polygon(points); }
    void moveTo(pf::Coord x, pf::Coord y) override { target_.moveTo(x, y); }
    void lineTo(pf::Coord x, pf::Coord y) override { target_.lineTo(x, y); }
    void setTextAlign(int align) override { target_.setTextAlign(align); }
    int textAlign() const override { return target_.textAlign(); }
    void textOut(pf::Coord x, pf::Coord y, const QString& text) override { target_.textOut(x, y, text); }
    pf::Size textExtent(const QString& text) override { return target_.textExtent(text); }
    pf::Coord tabbedTextExtent(const QString& text, pf::Coord tab) override
    {
        return target_.tabbedTextExtent(text, tab);
    }
    void setBackgroundTransparent(bool transparent) override { target_.setBackgroundTransparent(transparent); }
    bool backgroundTransparent() const override { return target_.backgroundTransparent(); }
    void setNotXor(bool on) override { target_.setNotXor(on); }
    void intersectClipRect(pf::Coord left, pf::Coord top, pf::Coord right, pf::Coord bottom) override
    {
        target_.intersectClipRect(left, top, right, bottom);
    }
    std::optional<pf::Rect> visibleBox() const override { return target_.visibleBox(); }

private:
    pf::Surface& target_;
    pf::FontRequest font_; // as given, unescaped
};
