#pragma once

#include "model/Blocks.h"
#include "model/Case.h"
#include "model/Decision.h"
#include "model/Loops.h"
#include "model/Sequence.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>

// A block with one line of text.
inline std::unique_ptr<TElement> TextBlock(const QString& text)
{
    auto b = std::make_unique<TBlock>();
    b->Lines = QStringList{text};
    return b;
}

// The first violation of the layout rules in a sequence and everything it
// holds, or an empty string: elements stacked without gaps at the sequence's
// Left/Width, every element at least as large as it needs, child sequences
// tiling their parent as each compound class lays them out, no child
// sequence empty; with checkSelection also a selected element's whole
// content selected.
class LayoutChecker {
public:
    explicit LayoutChecker(bool checkSelection = false)
        : checkSelection_(checkSelection)
    {
    }
    std::string Check(const TStruktogramm& s, const std::string& path = "top") { return Sequence(s, path, false); }

private:
    static std::string R(const char* what, Coord got, Coord want)
    {
        return std::string(what) + ": " + std::to_string(got) + " != " + std::to_string(want);
    }
    static std::string Rect(const TStruktogramm& c, Coord l, Coord t, Coord w, Coord h)
    {
        if (c.Left != l) return R("child left", c.Left, l);
        if (c.Top != t) return R("child top", c.Top, t);
        if (c.Width != w) return R("child width", c.Width, w);
        if (c.Height != h) return R("child height", c.Height, h);
        return {};
    }

    std::string Sequence(const TStruktogramm& s, const std::string& path, bool inSelected)
    {
        Coord y = s.Top;
        for (int i = 0; i < s.Count(); ++i) {
            const TElement& e = s.At(i);
            const std::string here = path + "/" + std::to_string(i);
            std::string err;
            if (e.Left != s.Left) err = R("left", e.Left, s.Left);
            else if (e.Width != s.Width) err = R("width", e.Width, s.Width);
            else if (e.Top != y) err = R("top", e.Top, y);
            else if (e.Height < e.TextHeight) err = R("height below need", e.Height, e.TextHeight);
            else if (e.Width < e.TextWidth) err = R("width below need", e.Width, e.TextWidth);
            else if (checkSelection_ && inSelected && !e.Selected) err = "unselected inside a selected element";
            if (err.empty())
                err = Element(e, here, inSelected || e.Selected);
            if (!err.empty())
                return here + ": " + err;
            y += e.Height;
        }
        if (s.Height != y - s.Top)
            return path + ": " + R("sequence height", s.Height, y - s.Top);
        return {};
    }

    std::string Element(const TElement& e, const std::string& path, bool selected)
    {
        std::string err;
        if (auto* d = dynamic_cast<const TIf*>(&e)) {
            const TStruktogramm& yes = *d->YesBranch;
            const Coord bh = e.Height - d->HeadHeight;
            err = Rect(yes, e.Left, e.Top + d->HeadHeight, yes.Width, bh);
            if (err.empty())
                err = Rect(*d->NoBranch, e.Left + yes.Width, e.Top + d->HeadHeight, e.Width - yes.Width, bh);
        } else if (auto* l = dynamic_cast<const TLoop*>(&e)) {
            err = Rect(*l->Body, e.Left + TextMarginX, e.Top + l->BandTop(), e.Width - TextMarginX,
                       e.Height - l->Bands() * l->BandHeight);
        } else if (auto* c = dynamic_cast<const TCase*>(&e)) {
            if (c->Labels.size() != static_cast<qsizetype>(c->Branches.size()))
                return "labels and columns differ in number";
            Coord x = e.Left;
            for (const auto& col : c->Branches) {
                err = Rect(*col, x, e.Top + c->HeadHeight, col->Width, e.Height - c->HeadHeight);
                if (!err.empty())
                    break;
                x += col->Width;
            }
            if (err.empty() && !c->Branches.empty() && x != e.Left + e.Width)
                err = R("columns end", x, e.Left + e.Width);
        }
        if (!err.empty())
            return err;
        for (int k = 0; k < e.ChildCount(); ++k) {
            const TStruktogramm& child = e.Child(k);
            const std::string here = path + "." + std::to_string(k);
            if (child.IsEmpty())
                return here + ": empty child sequence";
            err = Sequence(child, here, selected);
            if (!err.empty())
                return err;
        }
        return {};
    }

    bool checkSelection_;
};

// A diagram at (300, 400) under the deterministic metrics: LineHeight 40,
// every character 10 units wide.
struct ControlFixture : ::testing::Test {
    TestContext t;
    TStruktogramm top{300, 400, 0, 0};

    void SetUp() override { ResetSelectionGlobals(); }

    // Puts a new element of the kind into the empty diagram; for the case
    // with the given columns.
    template <class T>
    T& PlaceNew(int caseCount = 3, bool otherwise = true)
    {
        auto e = std::make_unique<T>();
        if constexpr (std::is_same_v<T, TCase>) {
            e->CaseCount = static_cast<std::int16_t>(caseCount);
            e->HasOtherwise = otherwise;
        }
        return static_cast<T&>(Prepend(std::move(e)));
    }

    // Any new element, placed at the front of the diagram (a point above it
    // consults no element).
    TElement& Prepend(std::unique_ptr<TElement> e)
    {
        TElement& ref = *e;
        top.InsertElement(std::move(e), {0, 0}, 0);
        return ref;
    }

    void ExpectLaidOut()
    {
        EXPECT_EQ(LayoutChecker().Check(top), "");
    }
};

inline pf::Point Center(const TElement& e) { return {e.Left + e.Width / 2, e.Top + e.Height / 2}; }

inline const ElementKind kCompoundKinds[] = {ElementKind::If, ElementKind::While, ElementKind::Repeat,
                                             ElementKind::Endlos, ElementKind::Case};

inline const char* KindName(ElementKind k)
{
    switch (k) {
    case ElementKind::If: return "If";
    case ElementKind::While: return "While";
    case ElementKind::Repeat: return "Repeat";
    case ElementKind::Endlos: return "Endlos";
    case ElementKind::Case: return "Case";
    default: return "simple";
    }
}
