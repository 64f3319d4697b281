#include "DiagramText.h"

#include "model/Case.h"
#include "model/Decision.h"
#include "model/Loops.h"
#include "model/Sequence.h"

namespace {

QString Lines(const TElement& e) { return e.Lines.join(QLatin1Char('|')); }

QString ElementText(const TElement& e)
{
    switch (e.Kind()) {
    case ElementKind::Block: return e.IsEmptyBlock() ? QStringLiteral("-") : QStringLiteral("S(%1)").arg(Lines(e));
    case ElementKind::Call: return QStringLiteral("C(%1)").arg(Lines(e));
    case ElementKind::Exit: return QStringLiteral("X(%1)").arg(Lines(e));
    case ElementKind::If: {
        const auto& d = static_cast<const TIf&>(e);
        return QStringLiteral("If(%1){%2}{%3}").arg(Lines(e), DiagramText(*d.YesBranch), DiagramText(*d.NoBranch));
    }
    case ElementKind::While:
        return QStringLiteral("W(%1){%2}").arg(Lines(e), DiagramText(*static_cast<const TLoop&>(e).Body));
    case ElementKind::Repeat:
        return QStringLiteral("R(%1){%2}").arg(Lines(e), DiagramText(*static_cast<const TLoop&>(e).Body));
    case ElementKind::Endlos: return QStringLiteral("E{%1}").arg(DiagramText(*static_cast<const TLoop&>(e).Body));
    case ElementKind::Case: {
        const auto& c = static_cast<const TCase&>(e);
        QStringList parts;
        for (std::size_t i = 0; i < c.Branches.size(); ++i)
            parts << QStringLiteral("%1:{%2}").arg(c.Labels.value(static_cast<qsizetype>(i)), DiagramText(*c.Branches[i]));
        return QStringLiteral("Case(%1)[%2]%3").arg(Lines(e), parts.join(QLatin1Char('|')),
                                                   c.HasOtherwise ? QStringLiteral("*") : QString());
    }
    }
    return QStringLiteral("?");
}

} // namespace

QString DiagramText(const TStruktogramm& s)
{
    QStringList parts;
    for (int i = 0; i < s.Count(); ++i)
        parts << ElementText(s.At(i));
    return parts.join(QStringLiteral("; "));
}
