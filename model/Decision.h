#pragma once

#include "Element.h"
#include "Sequence.h"

#include <memory>

// The two-way decision: a head band with the condition between two
// diagonals, then the "ja" branch on the left and the "nein" branch on the right.
class TIf final : public TElement {
public:
    TIf();
    TIf(const TIf& other); // with copies of both branches
    ~TIf() override;
    ElementKind Kind() const override { return ElementKind::If; }

    std::unique_ptr<TStruktogramm> YesBranch; // built by InitContent or read from a file/stream
    std::unique_ptr<TStruktogramm> NoBranch;
    Coord HeadHeight = 0;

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
};
