#include "Blocks.h"
#include "Case.h"
#include "Decision.h"
#include "Element.h"
#include "Loops.h"

std::unique_ptr<TElement> CreateElement(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Block: return std::make_unique<TBlock>();
    case ElementKind::If: return std::make_unique<TIf>();
    case ElementKind::While: return std::make_unique<TWhile>();
    case ElementKind::Repeat: return std::make_unique<TRepeat>();
    case ElementKind::Endlos: return std::make_unique<TEndlos>();
    case ElementKind::Case: return std::make_unique<TCase>();
    case ElementKind::Call: return std::make_unique<TCall>();
    case ElementKind::Exit: return std::make_unique<TExit>();
    }
    return nullptr;
}
