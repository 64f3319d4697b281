#pragma once

#include <QString>

class TDocument;

enum class CodeLanguage { Python, Java, C, Pascal };

// The diagram as the skeleton of one routine in a programming language, for
// the user to finish: named after the title (made an identifier), the
// comment above it, every element as the language's statement for its kind,
// the texts as written but for the assignment arrow and a few operators,
// which take the language's spelling.
QString CodeText(const TDocument& doc, CodeLanguage language);

// The title as an identifier of the language: letters, digits and "_",
// umlauts spelt out, never a keyword; "struktogramm" for an empty title.
QString RoutineName(const QString& title, CodeLanguage language);

// One line of diagram text in the language's operators: "<-" and ":=" as its
// assignment, "<>" as "!=" (the other way round in Pascal) and, in a
// condition, "=" standing alone as "==" (in Pascal "==" as "="). Quoted
// strings stay as written.
QString CodeOperators(const QString& line, CodeLanguage language, bool condition);
