// Deep copies of elements and sequences, for the undo history: every field
// is taken over as it is, so a copy needs no measuring and no layout.
#include "Blocks.h"
#include "Case.h"
#include "Decision.h"
#include "Loops.h"
#include "Sequence.h"

TIf::TIf(const TIf& other)
    : TElement(other)
    , YesBranch(other.YesBranch ? CopySequence(*other.YesBranch) : nullptr)
    , NoBranch(other.NoBranch ? CopySequence(*other.NoBranch) : nullptr)
    , HeadHeight(other.HeadHeight)
{
}

TLoop::TLoop(const TLoop& other)
    : TElement(other)
    , Body(other.Body ? CopySequence(*other.Body) : nullptr)
    , BandHeight(other.BandHeight)
    , shape_(other.shape_)
{
}

TCase::TCase(const TCase& other)
    : TElement(other)
    , Labels(other.Labels)
    , HeadHeight(other.HeadHeight)
    , HasOtherwise(other.HasOtherwise)
    , CaseCount(other.CaseCount)
{
    Branches.reserve(other.Branches.size());
    for (const auto& branch : other.Branches)
        Branches.push_back(branch ? CopySequence(*branch) : nullptr);
}

std::unique_ptr<TElement> CopyElement(const TElement& e)
{
    switch (e.Kind()) {
    case ElementKind::Block:
        return std::make_unique<TBlock>(static_cast<const TBlock&>(e));
    case ElementKind::Call:
        return std::make_unique<TCall>(static_cast<const TCall&>(e));
    case ElementKind::Exit:
        return std::make_unique<TExit>(static_cast<const TExit&>(e));
    case ElementKind::If:
        return std::make_unique<TIf>(static_cast<const TIf&>(e));
    case ElementKind::While:
        return std::make_unique<TWhile>(static_cast<const TWhile&>(e));
    case ElementKind::Repeat:
        return std::make_unique<TRepeat>(static_cast<const TRepeat&>(e));
    case ElementKind::Endlos:
        return std::make_unique<TEndlos>(static_cast<const TEndlos&>(e));
    case ElementKind::Case:
        return std::make_unique<TCase>(static_cast<const TCase&>(e));
    }
    return nullptr;
}

std::unique_ptr<TStruktogramm> CopySequence(const TStruktogramm& s)
{
    auto copy = std::make_unique<TStruktogramm>(s.Left, s.Top, s.Width, s.Height);
    copy->Modified = s.Modified;
    for (int i = 0; i < s.Count(); ++i)
        copy->Append(CopyElement(s.At(i)));
    return copy;
}
