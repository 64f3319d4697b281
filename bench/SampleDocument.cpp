#include "SampleDocument.h"

#include "model/Case.h"
#include "model/Document.h"
#include "model/Element.h"
#include "model/Sequence.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Items = std::vector<std::unique_ptr<TElement>>;

std::unique_ptr<TElement> Make(ElementKind kind, const QString& text)
{
    std::unique_ptr<TElement> e = CreateElement(kind);
    e->Lines = QStringList{text};
    e->InitContent();
    return e;
}

std::unique_ptr<TElement> Block(const QString& text) { return Make(ElementKind::Block, text); }

void Fill(TStruktogramm& seq, Items items)
{
    seq.Clear();
    for (auto& e : items)
        seq.Append(std::move(e));
}

template <typename... E>
Items Of(std::unique_ptr<E>... e)
{
    Items items;
    (items.push_back(std::move(e)), ...);
    return items;
}

// One group: a decision with a loop and an exit in one branch and a case
// and a post-tested loop in the other; 16 elements.
std::unique_ptr<TElement> Group(int k)
{
    auto loop = Make(ElementKind::While, QStringLiteral("solange i < n%1").arg(k));
    Fill(loop->Child(0), Of(Block(QStringLiteral("summe := summe + a[i]")),
                            Make(ElementKind::Call, QStringLiteral("Protokoll(i)"))));

    auto select = std::make_unique<TCase>();
    select->Lines = QStringList{QStringLiteral("Auswahl %1").arg(k)};
    select->CaseCount = 3;
    select->HasOtherwise = true;
    select->InitContent();
    for (int b = 0; b < 3; ++b)
        Fill(select->Child(b), Of(Block(QStringLiteral("x := %1").arg(b)), Block(QStringLiteral("y := x * %1").arg(k))));

    auto repeat = Make(ElementKind::Repeat, QStringLiteral("bis Eingabe %1 fertig").arg(k));
    Fill(repeat->Child(0), Of(Block(QStringLiteral("Eingabe lesen"))));

    auto decision = Make(ElementKind::If, QStringLiteral("Wert %1 gefunden?").arg(k));
    Fill(decision->Child(0), Of(Block(QStringLiteral("i := 0; summe := 0")), std::move(loop),
                                Block(QStringLiteral("Ausgabe(summe)")), Make(ElementKind::Exit, QStringLiteral("Ende"))));
    Fill(decision->Child(1), Of(std::move(select), std::move(repeat)));
    return decision;
}

constexpr int kGroupSize = 16;
constexpr int kColumns = 2;

} // namespace


void BuildSampleDocument(TDocument& doc, int elements)
{
    doc.Title = QStringLiteral("Beispiel mit %1 Elementen").arg(elements);
    doc.Comment = QStringList{QStringLiteral("Erzeugt f\u00FCr die Messung der Ausgabe"),
                              QStringLiteral("Seite:\tA3 hoch")};
    // The groups stand in the columns of a case, so that the page is about
    // as wide as it is high.
    auto columns = std::make_unique<TCase>();
    columns->Lines = QStringList{QStringLiteral("Teil")};
    columns->CaseCount = kColumns;
    columns->HasOtherwise = false;
    columns->InitContent();
    const int groups = std::max(1, (elements - 2) / kGroupSize);
    for (int c = 0; c < kColumns; ++c) {
        TStruktogramm& column = columns->Child(c);
        column.Clear();
        for (int k = c; k < groups; k += kColumns)
            column.Append(Group(k + 1));
    }
    TStruktogramm& seq = *doc.Struktogramm;
    seq.Clear();
    seq.Append(Block(QStringLiteral("Start")));
    seq.Append(std::move(columns));
    seq.Layout();
    doc.LayoutPage();
}
