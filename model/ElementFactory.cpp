#include "Blocks.h"
#include "Element.h"

std::unique_ptr<TElement> CreateElement(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Block: return std::make_unique<TBlock>();
    case ElementKind::Call: return std::make_unique<TCall>();
    case ElementKind::Exit: return std::make_unique<TExit>();
    default: return nullptr; // compound kinds: see the control-structure classes
    }
}
