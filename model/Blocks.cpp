#include "Blocks.h"

#include "Text.h"

void TBlock::Draw(pf::Surface& s)
{
    DrawBase(s);
    if (!Lines.isEmpty()) {
        DrawTextBlock(*this, s);
        return;
    }
    const Coord dx = Width / 8;
    const Coord dy = Height / 10;
    s.ellipse(ScaleX(Left + dx), ScaleY(Top + dy), ScaleX(Left + Width - dx), ScaleY(Top + Height - dy));
    s.moveTo(ScaleX(Left + dx), ScaleY(Top + Height - dy));
    s.lineTo(ScaleX(Left + Width - dx), ScaleY(Top + dy));
}

void TCall::Draw(pf::Surface& s)
{
    DrawBase(s);
    const Coord inset = TextMarginX / 2;
    s.moveTo(ScaleX(Left + inset), ScaleY(Top));
    s.lineTo(ScaleX(Left + inset), ScaleY(Top + Height));
    s.moveTo(ScaleX(Left + Width - inset), ScaleY(Top));
    s.lineTo(ScaleX(Left + Width - inset), ScaleY(Top + Height));
    DrawTextBlock(*this, s);
}

void TExit::Draw(pf::Surface& s)
{
    DrawBase(s);
    const Coord wedge = (2 * TextMarginX) / 3;
    s.moveTo(ScaleX(Left + wedge), ScaleY(Top));
    s.lineTo(ScaleX(Left), ScaleY(Top + Height / 2));
    s.lineTo(ScaleX(Left + wedge), ScaleY(Top + Height));
    DrawTextBlock(*this, s);
}
