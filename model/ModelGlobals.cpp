#include "ModelGlobals.h"

#include "platform/Rounding.h"

double DrawScale = 1.0;
Coord DrawOriginX = 0;
Coord DrawOriginY = 0;

TStruktogramm* SelectionOwner = nullptr;
bool RectSelectionMade = false;
bool RectSelectionNested = false;
bool CopySelectedOnly = true;
bool OperatorSymbols = false;

Coord ScaleX(Coord x) { return DrawOriginX + pf::RoundHalfEven((x - DrawOriginX) * DrawScale); }
Coord ScaleY(Coord y) { return DrawOriginY + pf::RoundHalfEven((y - DrawOriginY) * DrawScale); }
Coord ScaleLength(Coord v) { return pf::RoundHalfEven(v * DrawScale); }

void ResetSelectionGlobals()
{
    SelectionOwner = nullptr;
    RectSelectionMade = false;
    RectSelectionNested = false;
}
