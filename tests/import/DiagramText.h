#pragma once

#include <QString>

class TStruktogramm;

// A diagram's structure and texts in one line, for comparing with what a
// test expects: statement "S(a|b)" (lines joined by '|'), the empty block
// "-", call "C(..)", exit "X(..)", decision "If(c){yes}{no}", loops
// "W(c){..}", "R(c){..}", "E{..}", case "Case(s)[l1:{..}|l2:{..}]" with a
// '*' after the ']' when the last branch is the otherwise branch; the
// elements of a sequence separated by "; ".
QString DiagramText(const TStruktogramm& s);
