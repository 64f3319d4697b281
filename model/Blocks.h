#pragma once

#include "Element.h"

// The statement block. Without text it is the empty placeholder that fills
// new branches and bodies, drawn as a struck-through circle.
class TBlock final : public TElement {
public:
    ElementKind Kind() const override { return ElementKind::Block; }
    void Draw(pf::Surface& surface) override;
};

// A call: the frame with a side line 25 units inside each edge.
class TCall final : public TElement {
public:
    ElementKind Kind() const override { return ElementKind::Call; }
    void Draw(pf::Surface& surface) override;
};

// An exit: the frame with a wedge pointing left along the left edge.
class TExit final : public TElement {
public:
    ElementKind Kind() const override { return ElementKind::Exit; }
    void Draw(pf::Surface& surface) override;
};
