#pragma once

#include <QString>

class TDocument;

// The diagram as a fragment for the LaTeX package struktex: title and comment
// as LaTeX comments, then one struktogramm environment sized in whole
// millimetres, each element drawn with struktex's command for its kind at
// the height it has here. The document must be laid out. The text is UTF-8
// as LaTeX's inputenc (utf8) reads it.
QString LatexText(const TDocument& doc);

// One line of diagram text for LaTeX: the characters LaTeX gives a meaning
// escaped, the arrow "<-" as an arrow, everything else as written.
QString LatexEscaped(const QString& line);
