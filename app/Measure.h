#pragma once

#include "platform/Geometry.h"

#include <QString>

// Lengths as the format dialogs show and read them.

// value / divisor with exactly two decimals and a decimal comma, followed by
// unit (" cm" or " mm"): MeasureText(300, 100, " cm") is "3,00 cm".
QString MeasureText(pf::Coord value, int divisor, const QString& unit);

// Reads the text of a "99,99 cm" field: the characters up to and including
// the blank before the two unit letters, commas as decimal points, digits as
// they are, everything else (unfilled blank positions) skipped; the number
// times factor, rounded half to even. "2,50 cm" with factor 100 gives 250,
// "1,25 mm" with factor 10 gives 12, an all-blank field 0.
pf::Coord ParseMeasure(const QString& text, int factor);

// A line width in tenths of a millimetre as the two digits of a "9,9 mm"
// field: empty for 0, "04" for 4, "15" for 15. Widths the two digits cannot
// hold (negative, 10 mm and more) show empty, which leaves them unchanged.
QString LineWidthText(int value);

// Reads a "9,9 mm" field: the digit positions, an unfilled leading position
// counting as 0 and unfilled trailing positions dropped. Nothing gives 0, a
// single digit is whole millimetres ("2" gives 20), two digits are
// millimetres and tenths ("25" or "2,5" give 25).
int ReadLineWidth(const QString& text);

// The size of a "99 pt" field: empty for 0 or less, at most 99.
QString FontSizeText(int size);
// The digits of a "99 pt" field as a number, 0 when there are none.
int ReadFontSize(const QString& text);
