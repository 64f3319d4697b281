#include "CompoundParts.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "model/Case.h"
#include "model/Decision.h"
#include "model/Loops.h"

namespace {

bool IsLoop(ElementKind kind)
{
    return kind == ElementKind::While || kind == ElementKind::Repeat || kind == ElementKind::Endlos;
}

} // namespace

void StoreCompoundParts(ByteWriter& w, const TElement& e, const StoreChild& storeChild)
{
    const ElementKind kind = e.Kind();
    if (kind == ElementKind::If) {
        const auto& d = static_cast<const TIf&>(e);
        storeChild(d.YesBranch.get());
        storeChild(d.NoBranch.get());
    } else if (IsLoop(kind)) {
        storeChild(static_cast<const TLoop&>(e).Body.get());
    } else if (kind == ElementKind::Case) {
        // The branches as they are; CaseCount is only the number to build.
        const auto& c = static_cast<const TCase&>(e);
        w.Bool(c.HasOtherwise);
        w.Count(static_cast<qsizetype>(c.Branches.size()));
        for (std::size_t i = 0; i < c.Branches.size(); ++i) {
            w.CountedString(c.Labels.value(static_cast<qsizetype>(i)));
            storeChild(c.Branches[i].get());
        }
    }
}

void LoadCompoundParts(ByteReader& r, TElement& e, const LoadChild& loadChild, qsizetype minChildBytes)
{
    const ElementKind kind = e.Kind();
    if (kind == ElementKind::If) {
        auto& d = static_cast<TIf&>(e);
        d.YesBranch = loadChild();
        d.NoBranch = loadChild();
    } else if (IsLoop(kind)) {
        static_cast<TLoop&>(e).Body = loadChild();
    } else if (kind == ElementKind::Case) {
        auto& c = static_cast<TCase&>(e);
        c.HasOtherwise = r.Bool();
        const int m = r.Count(2 + minChildBytes); // a label and a branch each
        c.CaseCount = static_cast<std::int16_t>(m);
        c.Branches.clear();
        c.Labels.clear();
        c.Branches.reserve(static_cast<std::size_t>(m));
        for (int i = 0; i < m; ++i) {
            c.Labels.append(r.CountedString());
            c.Branches.push_back(loadChild());
        }
    }
}
