#pragma once

#include "Element.h"

#include <memory>
#include <vector>

// A vertical sequence of elements: the whole diagram and every branch, body
// and case column. Owns its elements.
class TStruktogramm {
public:
    TStruktogramm(Coord left = 0, Coord top = 0, Coord width = 0, Coord height = 0);
    ~TStruktogramm();
    TStruktogramm(const TStruktogramm&) = delete;
    TStruktogramm& operator=(const TStruktogramm&) = delete;

    Coord Left = 0;
    Coord Top = 0;
    Coord Width = 0;
    Coord Height = 0;
    bool Modified = false;

    // Places a new element at a point; mode 1 = after, anything else = before.
    // Returns the index it took here, or the index of the element that took it.
    int InsertElement(std::unique_ptr<TElement> e, pf::Point p, std::uint8_t mode);
    void Layout();
    void Draw(pf::Surface& surface);
    bool SelectAt(pf::Point p);
    bool SelectInRect(const pf::Rect& r);
    void DeselectAll();
    bool DeleteSelected();
    TElement* ElementAt(pf::Point p);
    bool GetFormat(FormatRec& rec) const;
    void ApplyFormat(const FormatRec& rec);
    void SetCoord(int which, Coord value);

    // The list.
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    TElement& At(int i) { return *items_[static_cast<std::size_t>(i)]; }
    const TElement& At(int i) const { return *items_[static_cast<std::size_t>(i)]; }
    void Insert(int index, std::unique_ptr<TElement> e);
    void Append(std::unique_ptr<TElement> e) { items_.push_back(std::move(e)); }
    std::unique_ptr<TElement> Take(int index);
    void Clear() { items_.clear(); }
    Coord Bottom() const { return Top + Height; }

private:
    std::vector<std::unique_ptr<TElement>> items_;
};
