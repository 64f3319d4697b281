#pragma once

#include "Element.h"
#include "Sequence.h"

#include <QStringList>
#include <memory>
#include <vector>

// The multi-way case: a head with the selector text and a triangle, a row of
// branch labels, and the branch columns below; optionally the last branch is
// the otherwise branch ("sonst").
class TCase final : public TElement {
public:
    TCase();
    TCase(const TCase& other); // with copies of every branch
    ~TCase() override;
    ElementKind Kind() const override { return ElementKind::Case; }

    std::vector<std::unique_ptr<TStruktogramm>> Branches; // left to right
    QStringList Labels;                                   // one per branch
    Coord HeadHeight = 0;
    bool HasOtherwise = true;
    std::int16_t CaseCount = 3;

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
