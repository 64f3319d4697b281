#pragma once

#include "FontRec.h"
#include "FormatRec.h"
#include "ModelGlobals.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

#include <QStringList>
#include <cstdint>
#include <memory>

class TStruktogramm;

// The class of an element; the values are the document file's class tags.
enum class ElementKind : std::uint8_t {
    Block = 2,
    If = 3,
    While = 4,
    Repeat = 5,
    Endlos = 6,
    Case = 7,
    Call = 8,
    Exit = 9,
};

// Selector of SetCoord.
enum CoordSelector : int { CoordLeft = 0, CoordTop = 1, CoordWidth = 2, CoordHeight = 3 };

// Base of every block of a diagram. Geometry is in unscaled page units.
// Construction is the element's "Create": it takes the default font and line
// height of the active diagram window.
class TElement {
public:
    TElement();
    virtual ~TElement();
    TElement& operator=(const TElement&) = delete;

    virtual ElementKind Kind() const = 0;

    Coord Left = 0;
    Coord Top = 0;
    Coord Width = 0;
    Coord Height = 0;
    bool Selected = false;
    FontRec Font;
    std::int16_t Reserved = 0; // carried by the document file only
    std::int16_t ContentLineWidth = 2;
    std::int16_t BorderLineWidth = 4;
    std::uint8_t HAlign = 1; // 0/1 left, 2 centred, 3 right
    std::uint8_t VAlign = 2; // 0/1 top, 2 middle, 3 bottom
    QStringList Lines;       // each at most 255 characters
    Coord TextHeight = 0;    // height needed, set by CalcSize
    Coord TextWidth = 0;     // width needed, set by CalcSize
    Coord LineHeight = 0;

    virtual void SetCoord(int which, Coord value);
    virtual void SetSelected(bool flag);
    // Takes the font and measures LineHeight for it.
    void SetFont(const FontRec& rec);
    // Once after the element was placed in a sequence.
    virtual void InitContent();
    virtual void Draw(pf::Surface& surface);
    // Offers a new element to this one. True: taken (e is then consumed,
    // placed in a child sequence or released); false: e is untouched and
    // belongs before or after this element.
    virtual bool InsertElement(std::unique_ptr<TElement>& e, pf::Point p, std::uint8_t mode);
    virtual bool DeleteSelected();
    virtual bool SelectAt(pf::Point p);
    virtual bool SelectInRect(const pf::Rect& r);
    virtual void CalcSize();
    virtual TElement* ElementAt(pf::Point p);
    virtual bool GetFormat(FormatRec& rec) const;
    virtual void ApplyFormat(const FormatRec& rec);

    // Where an insertion or paste at p belongs. False: on the element's own
    // area (head, band, bar), so before or after it. True: inside, into
    // target; a null target means the point reaches no child sequence and the
    // new content is dropped.
    virtual bool RoutePoint(pf::Point p, TStruktogramm*& target);

    // The child sequences of a compound element, in stored order.
    virtual int ChildCount() const { return 0; }
    virtual TStruktogramm& Child(int index);
    const TStruktogramm& Child(int index) const { return const_cast<TElement*>(this)->Child(index); }

    bool IsEmptyBlock() const;

protected:
    // A copy of every field, measurements included (CopyElement makes them).
    TElement(const TElement&) = default;
    // The outline, fill and pens every class draws first.
    void DrawBase(pf::Surface& surface);
    bool HitForSelect(pf::Point p) const;
    bool InsideRect(const pf::Rect& r) const;

private:
    // The widest line as last measured: every layout measures every element,
    // but its lines rarely change in between. Valid while the lines, the font
    // and the measuring context are the ones it was measured with.
    struct MeasuredText {
        QStringList lines;
        FontRec font;
        unsigned context = 0;
        Coord width = 0;
    };
    MeasuredText measured_;
};

// A deep copy: the element with its whole content, every field as it is
// (selection marks and layout included), without measuring anything.
std::unique_ptr<TElement> CopyElement(const TElement& e);
// A deep copy of a sequence and every element in it.
std::unique_ptr<TStruktogramm> CopySequence(const TStruktogramm& s);

// A new element of the given class, made by its constructor.
std::unique_ptr<TElement> CreateElement(ElementKind kind);
bool IsValidKind(int tag);
