#pragma once

#include "model/Case.h"
#include "model/Decision.h"
#include "model/Loops.h"
#include "model/Document.h"
#include "model/Element.h"
#include "model/Sequence.h"

#include <QStringList>
#include <memory>
#include <vector>

// Small diagrams built in code for the text exports' tests.
namespace fixture {

using Items = std::vector<std::unique_ptr<TElement>>;

inline std::unique_ptr<TElement> Make(ElementKind kind, const QStringList& lines = {})
{
    std::unique_ptr<TElement> e = CreateElement(kind);
    e->Lines = lines;
    e->InitContent();
    return e;
}

inline void Fill(TStruktogramm& seq, Items items)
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

// A compound element with its child sequences filled in order.
template <typename... Seqs>
std::unique_ptr<TElement> With(std::unique_ptr<TElement> e, Seqs... children)
{
    int i = 0;
    (Fill(e->Child(i++), std::move(children)), ...);
    return e;
}

inline std::unique_ptr<TElement> Case(const QStringList& selector, const QStringList& labels, bool otherwise)
{
    auto c = std::make_unique<TCase>();
    c->Lines = selector;
    c->CaseCount = static_cast<std::int16_t>(labels.size());
    c->HasOtherwise = otherwise;
    c->InitContent();
    c->Labels = labels;
    return c;
}

// Puts the items into the document's diagram and lays the page out.
inline void Build(TDocument& doc, Items items)
{
    Fill(*doc.Struktogramm, std::move(items));
    doc.Struktogramm->Layout();
    doc.LayoutPage();
    doc.LayoutPage();
}

} // namespace fixture
