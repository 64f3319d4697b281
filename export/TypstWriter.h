#pragma once

#include <QString>

class TDocument;

// The diagram for the Typst package "nassi" in its pseudo-code: title and
// comment as Typst comments, the package's import and show rule, and the
// elements in a raw block of the language "nassi". nassi knows no
// post-tested or endless loop and no exit: those become loops headed
// "bis …" and "endlos" and a statement holding the exit's text.
QString TypstText(const TDocument& doc);
