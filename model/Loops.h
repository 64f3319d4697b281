#pragma once

#include "Element.h"
#include "Sequence.h"

#include <memory>

// Where a loop's text bands lie. The three loops share one design and
// differ only in this.
struct LoopShape {
    bool HeadBand;       // a band above the body
    bool FootBand;       // a band below the body
    bool DrawsText;      // the text is shown (in the head band, else the foot band)
    Coord ProvisionalHeight; // Height and TextHeight until the first layout
};

// A loop: a bar of TextMarginX on the left, a band on top and/or at the
// bottom, and the body to the lower right.
class TLoop : public TElement {
public:
    ~TLoop() override;

    std::unique_ptr<TStruktogramm> Body; // built by InitContent or read from a file/stream
    Coord BandHeight = 100;

    const LoopShape& Shape() const { return shape_; }
    int Bands() const { return (shape_.HeadBand ? 1 : 0) + (shape_.FootBand ? 1 : 0); }
    Coord BandTop() const { return shape_.HeadBand ? BandHeight : 0; }

    void SetCoord(int which, Coord value) override;
    void SetSelected(bool flag) override;
    void InitContent() override;
    void Draw(pf::Surface& surface) override;
    bool InsertElement(std::unique_ptr<TElement>& e, pf::Point p, std::uint8_t mode) override;
    bool DeleteSelected() override;
    bool SelectAt(pf::Point p) override;
    bool SelectInRect(const pf::Rect& r) override;
    void CalcSize() override;
    TElement* ElementAt(pf::Point p) override;
    bool GetFormat(FormatRec& rec) const override;
    void ApplyFormat(const FormatRec& rec) override;
    bool RoutePoint(pf::Point p, TStruktogramm*& target) override;
    int ChildCount() const override;
    TStruktogramm& Child(int index) override;

protected:
    explicit TLoop(const LoopShape& shape);
    TLoop(const TLoop& other); // with a copy of the body

private:
    LoopShape shape_;
};

// Pre-tested loop: condition band on top.
class TWhile final : public TLoop {
public:
    TWhile();
    ElementKind Kind() const override { return ElementKind::While; }
};

// Post-tested loop: condition band at the bottom.
class TRepeat final : public TLoop {
public:
    TRepeat();
    ElementKind Kind() const override { return ElementKind::Repeat; }
};

// Endless loop: equal bands on top and at the bottom, no text.
class TEndlos final : public TLoop {
public:
    TEndlos();
    ElementKind Kind() const override { return ElementKind::Endlos; }
};
