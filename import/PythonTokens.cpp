#include "PythonTokens.h"

#include "DiagramBuilder.h"

#include <QVector>
#include <array>

namespace {

QString LineRef(int line) { return QStringLiteral("Zeile %1").arg(line); }

bool IsNameStart(QChar c) { return c == QLatin1Char('_') || c.isLetter(); }
bool IsNamePart(QChar c) { return c == QLatin1Char('_') || c.isLetterOrNumber() || c.isMark(); }

// Operators longest first.
const std::array<const char*, 47> kOperators = {
    "**=", "//=", ">>=", "<<=", "...", "->", ":=", "**", "//", "<<", ">>", "<=", ">=", "==", "!=", "+=",
    "-=",  "*=",  "/=",  "%=",  "&=",  "|=", "^=", "@=", "+",  "-",  "*",  "/",  "%",  "@",  "&",  "|",
    "^",   "~",   "<",   ">",   "(",   ")",  "[",  "]",  "{",  "}",  ",",  ":",  ".",  ";",  "=",
};

bool IsStringPrefix(const QString& p)
{
    static const QStringList prefixes = {
        QStringLiteral("r"),  QStringLiteral("u"),  QStringLiteral("b"),  QStringLiteral("f"),
        QStringLiteral("br"), QStringLiteral("rb"), QStringLiteral("fr"), QStringLiteral("rf"),
    };
    return prefixes.contains(p.toLower());
}

class Tokenizer {
public:
    explicit Tokenizer(const QString& source)
        : s_(source)
    {
        s_.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (s_.startsWith(QChar(0xFEFF)))
            s_.remove(0, 1);
        if (!s_.endsWith(QLatin1Char('\n')))
            s_ += QLatin1Char('\n');
    }

    std::vector<PyToken> Run()
    {
        indents_.push_back(0);
        while (at_ < s_.size())
            LogicalLineStart();
        if (!brackets_.isEmpty())
            import::Fail(LineRef(bracketLines_.last()),
                         QStringLiteral("Die Klammer \u201E%1\u201C wird nie geschlossen.").arg(brackets_.last()));
        while (indents_.size() > 1) {
            indents_.pop_back();
            Push(PyToken::Dedent, QString());
        }
        Push(PyToken::End, QString());
        return std::move(out_);
    }

private:
    // At the start of a physical line outside brackets: its indentation,
    // then its tokens up to the end of the logical line.
    void LogicalLineStart()
    {
        int column = 0;
        while (at_ < s_.size()) {
            const QChar c = s_[at_];
            if (c == QLatin1Char(' '))
                ++column;
            else if (c == QLatin1Char('\t'))
                column = (column / 8 + 1) * 8;
            else if (c == QLatin1Char('\f'))
                column = 0;
            else
                break;
            ++at_;
        }
        if (at_ >= s_.size())
            return;
        const QChar c = s_[at_];
        if (c == QLatin1Char('\n') || c == QLatin1Char('#')) { // blank or comment only
            SkipToLineEnd();
            ++at_;
            ++line_;
            return;
        }
        if (c == QLatin1Char('\\') && at_ + 1 < s_.size() && s_[at_ + 1] == QLatin1Char('\n')) {
            at_ += 2;
            ++line_;
            // The next line continues this one; its blanks do not indent.
        }
        if (column > indents_.back()) {
            if (indents_.size() > MaxPythonIndents)
                import::Fail(LineRef(line_), QStringLiteral("Mehr als %1 Einrückungsebenen.").arg(MaxPythonIndents));
            indents_.push_back(column);
            Push(PyToken::Indent, QString());
        } else {
            while (column < indents_.back()) {
                indents_.pop_back();
                Push(PyToken::Dedent, QString());
            }
            if (column != indents_.back())
                import::Fail(LineRef(line_), QStringLiteral("Die Einrückung passt zu keiner äußeren Ebene."));
        }
        gap_ = PyToken::None;
        LineTokens();
    }

    void SkipToLineEnd()
    {
        while (at_ < s_.size() && s_[at_] != QLatin1Char('\n'))
            ++at_;
    }

    // The tokens up to the NEWLINE that ends the logical line.
    void LineTokens()
    {
        while (at_ < s_.size()) {
            const QChar c = s_[at_];
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\f')) {
                ++at_;
                if (gap_ == PyToken::None)
                    gap_ = PyToken::Blank;
            } else if (c == QLatin1Char('#')) {
                SkipToLineEnd();
            } else if (c == QLatin1Char('\\')) {
                if (at_ + 1 >= s_.size() || s_[at_ + 1] != QLatin1Char('\n'))
                    import::Fail(LineRef(line_), QStringLiteral("Nach \u201E\\\u201C muss die Zeile enden."));
                at_ += 2;
                ++line_;
                gap_ = PyToken::Break;
            } else if (c == QLatin1Char('\n')) {
                ++at_;
                if (brackets_.isEmpty()) {
                    Push(PyToken::Newline, QString());
                    ++line_;
                    return;
                }
                ++line_;
                gap_ = PyToken::Break;
            } else {
                Token();
            }
        }
    }

    void Token()
    {
        const QChar c = s_[at_];
        if (IsNameStart(c)) {
            qsizetype end = at_ + 1;
            while (end < s_.size() && IsNamePart(s_[end]))
                ++end;
            const QString word = s_.mid(at_, end - at_);
            if (end < s_.size() && (s_[end] == QLatin1Char('\'') || s_[end] == QLatin1Char('"'))
                && IsStringPrefix(word)) {
                StringToken(end);
                return;
            }
            at_ = end;
            Push(PyToken::Name, word);
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            StringToken(at_);
            return;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && at_ + 1 < s_.size() && s_[at_ + 1].isDigit())) {
            NumberToken();
            return;
        }
        for (const char* op : kOperators) {
            const QLatin1String o(op);
            if (QStringView(s_).mid(at_).startsWith(o)) {
                at_ += o.size();
                OperatorToken(QString(o));
                return;
            }
        }
        import::Fail(LineRef(line_),
                     QStringLiteral("Das Zeichen \u201E%1\u201C gehört nicht in ein Python-Programm.").arg(c));
    }

    // A string from its prefix at at_; quote is the index of its first quote.
    void StringToken(qsizetype quoteAt)
    {
        const int startLine = line_;
        const QChar q = s_[quoteAt];
        const bool triple = quoteAt + 2 < s_.size() && s_[quoteAt + 1] == q && s_[quoteAt + 2] == q;
        qsizetype i = quoteAt + (triple ? 3 : 1);
        for (;;) {
            if (i >= s_.size())
                import::Fail(LineRef(startLine), QStringLiteral("Die Zeichenkette endet nicht."));
            const QChar c = s_[i];
            if (c == QLatin1Char('\\')) {
                if (i + 1 < s_.size() && s_[i + 1] == QLatin1Char('\n'))
                    ++line_;
                i += 2;
                continue;
            }
            if (c == QLatin1Char('\n')) {
                if (!triple)
                    import::Fail(LineRef(startLine), QStringLiteral("Die Zeichenkette endet nicht."));
                ++line_;
            } else if (c == q) {
                if (!triple) {
                    ++i;
                    break;
                }
                if (i + 2 < s_.size() && s_[i + 1] == q && s_[i + 2] == q) {
                    i += 3;
                    break;
                }
            }
            ++i;
        }
        const QString text = s_.mid(at_, i - at_);
        at_ = i;
        Push(PyToken::String, text, startLine);
    }

    void NumberToken()
    {
        qsizetype end = at_;
        while (end < s_.size()) {
            const QChar c = s_[end];
            if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.')) {
                ++end;
            } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && end > at_
                       && (s_[end - 1] == QLatin1Char('e') || s_[end - 1] == QLatin1Char('E'))
                       && !s_.mid(at_, 2).toLower().startsWith(QLatin1String("0x"))) {
                ++end;
            } else {
                break;
            }
        }
        Push(PyToken::Number, s_.mid(at_, end - at_));
        at_ = end;
    }

    void OperatorToken(const QString& op)
    {
        static const QString open = QStringLiteral("([{");
        static const QString close = QStringLiteral(")]}");
        if (op.size() == 1 && open.contains(op[0])) {
            Push(PyToken::Op, op);
            if (brackets_.size() >= MaxPythonBrackets)
                import::Fail(LineRef(line_), QStringLiteral("Mehr als %1 Klammern ineinander.").arg(MaxPythonBrackets));
            brackets_.push_back(op[0]);
            bracketLines_.push_back(line_);
            return;
        }
        if (op.size() == 1 && close.contains(op[0])) {
            if (brackets_.isEmpty())
                import::Fail(LineRef(line_), QStringLiteral("\u201E%1\u201C schließt keine offene Klammer.").arg(op));
            const QChar expected = close[open.indexOf(brackets_.last())];
            if (op[0] != expected)
                import::Fail(LineRef(line_), QStringLiteral("\u201E%1\u201C passt nicht zur offenen Klammer \u201E%2\u201C "
                                                            "aus Zeile %3.")
                                                 .arg(op, brackets_.last())
                                                 .arg(bracketLines_.last()));
            brackets_.pop_back();
            bracketLines_.pop_back();
        }
        Push(PyToken::Op, op);
    }

    void Push(PyToken::Kind kind, const QString& text, int line = 0)
    {
        PyToken t;
        t.kind = kind;
        t.text = text;
        t.line = line > 0 ? line : line_;
        t.depth = static_cast<int>(brackets_.size());
        t.gap = gap_;
        gap_ = PyToken::None;
        out_.push_back(std::move(t));
    }

    QString s_;
    qsizetype at_ = 0;
    int line_ = 1;
    PyToken::Gap gap_ = PyToken::None;
    std::vector<int> indents_;
    QVector<QChar> brackets_;
    QVector<int> bracketLines_;
    std::vector<PyToken> out_;
};

bool IsOpening(const PyToken& t) { return t.IsOp("(") || t.IsOp("[") || t.IsOp("{"); }
bool IsClosing(const PyToken& t) { return t.IsOp(")") || t.IsOp("]") || t.IsOp("}"); }

} // namespace

std::vector<PyToken> TokenizePython(const QString& source) { return Tokenizer(source).Run(); }

QString JoinTokens(const std::vector<PyToken>& tokens, std::size_t first, std::size_t last)
{
    QString text;
    for (std::size_t i = first; i < last && i < tokens.size(); ++i) {
        const PyToken& t = tokens[i];
        if (i > first) {
            if (t.gap == PyToken::Blank)
                text += QLatin1Char(' ');
            else if (t.gap == PyToken::Break && !IsOpening(tokens[i - 1]) && !IsClosing(t))
                text += QLatin1Char(' ');
        }
        text += t.text;
    }
    return text;
}
