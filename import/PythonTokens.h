#pragma once

#include <QString>
#include <vector>

// The tokens of a Python 3 source as its own tokenizer sees them, enough to
// find the statements and their parts: comments and line joins are gone,
// indentation is INDENT and DEDENT, each logical line ends in NEWLINE.
struct PyToken {
    enum Kind { Name, Number, String, Op, Newline, Indent, Dedent, End };
    Kind kind = End;
    QString text;
    int line = 0;  // 1-based line of the token's start
    int depth = 0; // open brackets before the token
    // What separated it from the previous token of its logical line:
    // nothing, blanks, or a line break (a joined line).
    enum Gap { None, Blank, Break };
    Gap gap = None;

    bool Is(Kind k, const char* t) const { return kind == k && text == QLatin1String(t); }
    bool IsOp(const char* t) const { return Is(Op, t); }
    bool IsName(const char* t) const { return Is(Name, t); }
};

// Most nested brackets and indentation levels a source may have; the
// interpreter stops at the same numbers.
inline constexpr int MaxPythonBrackets = 200;
inline constexpr int MaxPythonIndents = 100;

// Throws DocumentError "Zeile N: ..." for what the interpreter refuses before
// it parses: an unterminated string, an unmatched bracket, a stray character,
// indentation that fits no outer level, too many brackets or levels.
std::vector<PyToken> TokenizePython(const QString& source);

// The tokens [first, last) as one line of text: one blank where the source
// had blanks or a line break, none after an opening or before a closing
// bracket that a line break separated.
QString JoinTokens(const std::vector<PyToken>& tokens, std::size_t first, std::size_t last);
