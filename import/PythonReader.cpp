#include "PythonReader.h"

#include "PythonTokens.h"
#include "model/Decision.h"
#include "persist/FieldLimits.h"

#include <QSet>
#include <algorithm>

namespace {

// Consecutive simple statements share one block up to this many.
constexpr int kStatementsPerBlock = 8;
// More functions than this would open more windows than anyone can use.
constexpr std::size_t kMaxDiagrams = 500;

QString LineRef(int line) { return QStringLiteral("Zeile %1").arg(line); }

const QSet<QString>& Keywords()
{
    static const QSet<QString> words = {
        QStringLiteral("False"), QStringLiteral("None"),   QStringLiteral("True"),     QStringLiteral("and"),
        QStringLiteral("as"),    QStringLiteral("assert"), QStringLiteral("async"),    QStringLiteral("await"),
        QStringLiteral("break"), QStringLiteral("class"),  QStringLiteral("continue"), QStringLiteral("def"),
        QStringLiteral("del"),   QStringLiteral("elif"),   QStringLiteral("else"),     QStringLiteral("except"),
        QStringLiteral("finally"), QStringLiteral("for"),  QStringLiteral("from"),     QStringLiteral("global"),
        QStringLiteral("if"),    QStringLiteral("import"), QStringLiteral("in"),       QStringLiteral("is"),
        QStringLiteral("lambda"), QStringLiteral("nonlocal"), QStringLiteral("not"),   QStringLiteral("or"),
        QStringLiteral("pass"),  QStringLiteral("raise"),  QStringLiteral("return"),   QStringLiteral("try"),
        QStringLiteral("while"), QStringLiteral("with"),   QStringLiteral("yield"),
    };
    return words;
}

bool IsKeyword(const PyToken& t) { return t.kind == PyToken::Name && Keywords().contains(t.text); }

// A value on its own: a name that is no keyword, a constant, a number, a string.
bool IsAtom(const PyToken& t)
{
    if (t.kind == PyToken::Number || t.kind == PyToken::String || t.IsOp("..."))
        return true;
    if (t.kind != PyToken::Name)
        return false;
    return !IsKeyword(t) || t.text == QLatin1String("True") || t.text == QLatin1String("False")
        || t.text == QLatin1String("None");
}

// Operators that need a value on both sides.
bool IsBinaryOnly(const PyToken& t)
{
    static const QSet<QString> ops = {
        QStringLiteral("="),   QStringLiteral("=="),  QStringLiteral("!="),  QStringLiteral("<="),
        QStringLiteral(">="),  QStringLiteral("<"),   QStringLiteral(">"),   QStringLiteral("/"),
        QStringLiteral("//"),  QStringLiteral("%"),   QStringLiteral("|"),   QStringLiteral("&"),
        QStringLiteral("^"),   QStringLiteral("<<"),  QStringLiteral(">>"),  QStringLiteral("+="),
        QStringLiteral("-="),  QStringLiteral("*="),  QStringLiteral("/="),  QStringLiteral("//="),
        QStringLiteral("%="),  QStringLiteral("&="),  QStringLiteral("|="),  QStringLiteral("^="),
        QStringLiteral(">>="), QStringLiteral("<<="), QStringLiteral("**="), QStringLiteral("@="),
        QStringLiteral("->"),  QStringLiteral(":="),  QStringLiteral("@"),   QStringLiteral("."),
    };
    return t.kind == PyToken::Op && ops.contains(t.text);
}

bool IsOpening(const PyToken& t) { return t.IsOp("(") || t.IsOp("[") || t.IsOp("{"); }
bool IsClosing(const PyToken& t) { return t.IsOp(")") || t.IsOp("]") || t.IsOp("}"); }

// Keywords that only begin a compound statement; inside a simple one they are wrong.
bool StartsCompoundOnly(const PyToken& t)
{
    static const QSet<QString> words = {
        QStringLiteral("def"),  QStringLiteral("class"),  QStringLiteral("while"),   QStringLiteral("try"),
        QStringLiteral("with"), QStringLiteral("elif"),   QStringLiteral("except"),  QStringLiteral("finally"),
        QStringLiteral("pass"), QStringLiteral("break"),  QStringLiteral("continue"), QStringLiteral("return"),
        QStringLiteral("global"), QStringLiteral("nonlocal"), QStringLiteral("del"), QStringLiteral("assert"),
    };
    return t.kind == PyToken::Name && words.contains(t.text);
}

// The value of a string literal: without prefix and quotes, the common
// escapes resolved unless it is raw.
QString StringValue(const QString& literal)
{
    qsizetype q = 0;
    while (q < literal.size() && literal[q] != QLatin1Char('\'') && literal[q] != QLatin1Char('"'))
        ++q;
    const bool raw = literal.left(q).contains(QLatin1Char('r'), Qt::CaseInsensitive);
    const bool triple = q < literal.size() && literal.mid(q, 3) == QString(3, literal[q]);
    const qsizetype quote = triple ? 3 : 1;
    const QString inner = literal.mid(q + quote, literal.size() - q - 2 * quote);
    if (raw)
        return inner;
    QString out;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c != QLatin1Char('\\') || i + 1 >= inner.size()) {
            out += c;
            continue;
        }
        const QChar n = inner[++i];
        switch (n.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '\n': break;
        case '\\':
        case '\'':
        case '"': out += n; break;
        default: out += c; out += n; break;
        }
    }
    return out;
}

// A docstring as comment lines, indented as the interpreter's help shows it:
// tabs expanded, the common indentation of all lines but the first removed,
// leading and trailing blank lines dropped.
QStringList DocstringLines(const QString& doc)
{
    QStringList lines;
    for (QString line : doc.split(QLatin1Char('\n'))) {
        QString expanded;
        for (const QChar c : line) {
            if (c == QLatin1Char('\t'))
                expanded += QString(8 - expanded.size() % 8, QLatin1Char(' '));
            else
                expanded += c;
        }
        lines << expanded;
    }
    qsizetype indent = -1;
    for (int i = 1; i < lines.size(); ++i) {
        const QString stripped = lines[i].trimmed();
        if (stripped.isEmpty())
            continue;
        const qsizetype lead = lines[i].indexOf(stripped.at(0));
        indent = indent < 0 ? lead : std::min(indent, lead);
    }
    if (!lines.isEmpty())
        lines[0] = lines[0].trimmed();
    for (int i = 1; i < lines.size(); ++i)
        lines[i] = indent > 0 ? lines[i].mid(indent) : lines[i];
    for (QString& line : lines) {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList out;
    for (const QString& line : lines)
        out << import::TextLines(line);
    return out.mid(0, MaxCount);
}

// A sequence being filled, with the statement block that takes the next
// simple statements.
struct Seq {
    import::SequenceBuilder b;
    TElement* open = nullptr;
    int openStatements = 0;
    int actions = 0; // statements other than definitions and imports

    void Add(std::unique_ptr<TElement> e)
    {
        open = nullptr;
        b.Add(std::move(e));
    }
    void AddStatement(const QStringList& lines)
    {
        if (!open || openStatements >= kStatementsPerBlock) {
            b.Add(import::MakeSimple(ElementKind::Block, {}));
            open = &b.Last();
            openStatements = 0;
        }
        open->Lines << lines;
        ++openStatements;
    }
};

class Parser {
public:
    Parser(std::vector<PyToken> tokens, QString moduleName)
        : t_(std::move(tokens))
        , moduleName_(std::move(moduleName))
    {
    }

    ImportedDiagrams Run()
    {
        Seq module;
        QStringList doc;
        Docstring(doc);
        while (!At(PyToken::End)) {
            if (At(PyToken::Dedent))
                Syntax(Cur(), QStringLiteral("Die Einrückung passt zu keiner äußeren Ebene."));
            Statement(module, 0, QString());
        }
        if (module.actions > 0 || functions_ == 0) {
            auto diagram = import::MakeDocument(moduleName_, doc, module.b.Finish(LineRef(Cur().line)));
            result_.Diagrams.insert(result_.Diagrams.begin(), std::move(diagram));
        }
        result_.Diagrams.erase(std::remove(result_.Diagrams.begin(), result_.Diagrams.end(), nullptr),
                               result_.Diagrams.end());
        return std::move(result_);
    }

private:
    const PyToken& Cur() const { return t_[p_]; }
    const PyToken& Peek(std::size_t ahead = 1) const { return t_[std::min(p_ + ahead, t_.size() - 1)]; }
    bool At(PyToken::Kind k) const { return Cur().kind == k; }

    [[noreturn]] void Syntax(const PyToken& at, const QString& what) const { import::Fail(LineRef(at.line), what); }
    [[noreturn]] void Invalid(const PyToken& at) const
    {
        if (at.kind == PyToken::Newline || at.kind == PyToken::End)
            Syntax(at, QStringLiteral("Die Anweisung ist unvollständig."));
        Syntax(at, QStringLiteral("Ungültige Syntax bei \u201E%1\u201C.").arg(at.text));
    }

    // The end of the simple statement starting at b: its ';' or NEWLINE.
    std::size_t SimpleEnd(std::size_t b) const
    {
        std::size_t e = b;
        while (t_[e].kind != PyToken::Newline && t_[e].kind != PyToken::End && !(t_[e].IsOp(";") && t_[e].depth == 0))
            ++e;
        return e;
    }

    // The colon that ends a compound statement's header starting at b.
    std::size_t HeaderColon(std::size_t b, const QString& keyword) const
    {
        int lambdas = 0;
        for (std::size_t i = b; i < t_.size(); ++i) {
            const PyToken& t = t_[i];
            if (t.kind == PyToken::Newline || t.kind == PyToken::End)
                Syntax(t_[b], QStringLiteral("Nach \u201E%1 \u2026\u201C fehlt der Doppelpunkt.").arg(keyword));
            if (t.depth != 0)
                continue;
            if (t.IsName("lambda"))
                ++lambdas;
            else if (t.IsOp(":") && lambdas-- == 0)
                return i;
        }
        Syntax(t_[b], QStringLiteral("Nach \u201E%1 \u2026\u201C fehlt der Doppelpunkt.").arg(keyword));
    }

    // The header's text between the keyword at kw and the colon; refuses an empty one.
    QString HeaderText(std::size_t kw, std::size_t colon, const QString& what) const
    {
        if (colon == kw + 1)
            Syntax(t_[kw], QStringLiteral("Nach \u201E%1\u201C fehlt %2.").arg(t_[kw].text, what));
        CheckExpression(kw + 1, colon);
        return JoinTokens(t_, kw + 1, colon);
    }

    // A module's or function's docstring: a first statement of strings only.
    void Docstring(QStringList& lines)
    {
        std::size_t e = p_;
        while (t_[e].kind == PyToken::String)
            ++e;
        if (e == p_ || t_[e].kind != PyToken::Newline)
            return;
        QString value;
        for (std::size_t i = p_; i < e; ++i)
            value += StringValue(t_[i].text);
        lines = DocstringLines(value);
        p_ = e + 1;
    }

    void Statement(Seq& seq, int depth, const QString& classPrefix)
    {
        const PyToken& t = Cur();
        if (t.kind == PyToken::Indent)
            Syntax(t, QStringLiteral("Unerwartete Einrückung."));
        if (t.kind == PyToken::Newline) { // an empty statement after ';'
            ++p_;
            return;
        }
        if (t.IsOp("@")) {
            Decorators();
            return Statement(seq, depth, classPrefix);
        }
        std::size_t kw = p_;
        const bool async = t.IsName("async");
        if (async)
            ++kw;
        const PyToken& k = t_[kw];
        if (k.IsName("def")) {
            p_ = kw;
            return FunctionDef(classPrefix);
        }
        if (async && !k.IsName("for") && !k.IsName("with"))
            Invalid(k);
        if (k.IsName("if")) {
            ++seq.actions;
            seq.Add(If(depth, kw));
            return;
        }
        if (k.IsName("while"))
            return While(seq, depth);
        if (k.IsName("for")) {
            p_ = kw;
            return For(seq, depth, t);
        }
        if (k.IsName("class"))
            return ClassDef(seq, depth, classPrefix);
        if (k.IsName("try"))
            return Try(seq, depth, classPrefix);
        if (k.IsName("with"))
            return Flattened(seq, depth, classPrefix, p_, QStringLiteral("with"),
                             QStringLiteral("\u201Ewith\u201C nur als Anweisung übernommen, sein Inhalt steht darunter."));
        if (k.IsName("elif") || k.IsName("else"))
            Syntax(k, QStringLiteral("\u201E%1\u201C ohne passendes \u201Eif\u201C.").arg(k.text));
        if (k.IsName("except") || k.IsName("finally"))
            Syntax(k, QStringLiteral("\u201E%1\u201C ohne passendes \u201Etry\u201C.").arg(k.text));
        if (IsMatch())
            return Match(seq, depth);
        SimpleStatements(seq);
    }

    // Simple statements up to the end of the logical line.
    void SimpleStatements(Seq& seq)
    {
        for (;;) {
            const std::size_t b = p_;
            const std::size_t e = SimpleEnd(b);
            if (e > b)
                Simple(seq, b, e);
            p_ = e;
            if (At(PyToken::End))
                return;
            if (At(PyToken::Newline)) {
                ++p_;
                return;
            }
            ++p_; // ';'
            if (At(PyToken::Newline)) {
                ++p_;
                return;
            }
        }
    }

    void Simple(Seq& seq, std::size_t b, std::size_t e)
    {
        const PyToken& first = t_[b];
        const QString text = JoinTokens(t_, b, e);
        if (first.IsName("pass")) {
            if (e != b + 1)
                Invalid(t_[b + 1]);
            return;
        }
        if (first.IsName("break") || first.IsName("continue")) {
            if (e != b + 1)
                Invalid(t_[b + 1]);
            ++seq.actions;
            return seq.Add(import::MakeSimple(ElementKind::Exit, {text}));
        }
        if (first.IsName("return") || first.IsName("raise")) {
            CheckExpression(b + 1, e);
            ++seq.actions;
            return seq.Add(import::MakeSimple(ElementKind::Exit, import::TextLines(text)));
        }
        if (first.IsName("import") || first.IsName("from")) {
            if (e == b + 1)
                Invalid(t_[e]);
            return seq.AddStatement(import::TextLines(text));
        }
        if (first.IsName("global") || first.IsName("nonlocal") || first.IsName("del") || first.IsName("assert")) {
            if (e == b + 1)
                Invalid(t_[e]);
            CheckExpression(b + 1, e);
        } else {
            CheckExpression(b, e);
        }
        ++seq.actions;
        if (IsBareCall(b, e))
            return seq.Add(import::MakeSimple(ElementKind::Call, import::TextLines(text)));
        seq.AddStatement(import::TextLines(text));
    }

    // What the interpreter refuses in an expression or assignment, as far as
    // the tokens show it: two values without an operator between them, an
    // operator without a value on one side, a keyword that begins a statement.
    void CheckExpression(std::size_t b, std::size_t e) const
    {
        if (b >= e)
            return;
        const PyToken& first = t_[b];
        static const QSet<QString> leading = {
            QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("None"),  QStringLiteral("not"),
            QStringLiteral("lambda"), QStringLiteral("await"), QStringLiteral("yield"),
        };
        if (IsKeyword(first) && !leading.contains(first.text))
            Invalid(first);
        if (IsBinaryOnly(first) || IsClosing(first) || first.IsOp(",") || first.IsOp(":") || first.IsOp(";"))
            Invalid(first);
        for (std::size_t i = b; i < e; ++i) {
            const PyToken& cur = t_[i];
            if (StartsCompoundOnly(cur) || cur.IsName("import") || cur.IsName("class"))
                Invalid(cur);
            if (i == b)
                continue;
            const PyToken& prev = t_[i - 1];
            const bool typeAlias = i == b + 1 && first.IsName("type") && cur.kind == PyToken::Name;
            if (IsAtom(prev) && IsAtom(cur) && !(prev.kind == PyToken::String && cur.kind == PyToken::String)
                && !typeAlias)
                Invalid(cur);
            if (IsClosing(prev) && IsAtom(cur))
                Invalid(cur);
            if (prev.IsOp(".") && cur.kind != PyToken::Name)
                Invalid(cur);
            if (IsBinaryOnly(prev) && (IsBinaryOnly(cur) || IsClosing(cur) || cur.IsOp(",")))
                Invalid(cur);
            if ((IsOpening(prev) || prev.IsOp(",")) && (IsBinaryOnly(cur) || (prev.IsOp(",") && cur.IsOp(","))))
                Invalid(cur);
        }
        const PyToken& last = t_[e - 1];
        if (last.kind == PyToken::Op && !IsClosing(last) && !last.IsOp(",") && !last.IsOp("..."))
            Invalid(t_[e]);
    }

    // A call on its own: a name, attributes and subscripts, ending in a call.
    bool IsBareCall(std::size_t b, std::size_t e) const
    {
        if (t_[b].kind != PyToken::Name || IsKeyword(t_[b]))
            return false;
        bool called = false;
        std::size_t i = b + 1;
        while (i < e) {
            if (t_[i].IsOp(".") && i + 1 < e && t_[i + 1].kind == PyToken::Name) {
                i += 2;
                called = false;
            } else if (t_[i].IsOp("(") || t_[i].IsOp("[")) {
                const int depth = t_[i].depth;
                called = t_[i].IsOp("(");
                std::size_t j = i + 1;
                while (j < e && !(IsClosing(t_[j]) && t_[j].depth == depth))
                    ++j;
                if (j >= e)
                    return false;
                i = j + 1;
            } else {
                return false;
            }
        }
        return called;
    }

    // The suite after a header's colon at p_: an indented block, or simple
    // statements on the header's line. Docstring, if given, takes a first
    // statement of strings only.
    void Suite(Seq& seq, int depth, const QString& classPrefix, const PyToken& header, QStringList* docstring = nullptr)
    {
        if (!At(PyToken::Newline)) {
            if (docstring)
                Docstring(*docstring);
            if (!At(PyToken::Newline) && !At(PyToken::End))
                SimpleStatements(seq);
            return;
        }
        ++p_;
        if (!At(PyToken::Indent))
            Syntax(header, QStringLiteral("Nach \u201E%1 \u2026:\u201C fehlt der eingerückte Block.").arg(header.text));
        ++p_;
        if (docstring)
            Docstring(*docstring);
        while (!At(PyToken::Dedent) && !At(PyToken::End))
            Statement(seq, depth, classPrefix);
        if (At(PyToken::Dedent))
            ++p_;
    }

    std::unique_ptr<TStruktogramm> Body(int depth, const QString& classPrefix, const PyToken& header, int* actions = nullptr)
    {
        import::CheckDepth(depth, LineRef(header.line));
        Seq seq;
        Suite(seq, depth, classPrefix, header);
        if (actions)
            *actions += seq.actions;
        return seq.b.Finish(LineRef(header.line));
    }

    // An "if" or "elif" at kw; "elif" and "else" go into the no branch.
    std::unique_ptr<TElement> If(int depth, std::size_t kw)
    {
        const PyToken& header = t_[kw];
        const std::size_t colon = HeaderColon(kw + 1, header.text);
        const QString condition = HeaderText(kw, colon, QStringLiteral("die Bedingung"));
        p_ = colon + 1;
        auto yes = Body(depth + 1, QString(), header);
        std::unique_ptr<TStruktogramm> no;
        if (Cur().IsName("elif")) {
            import::CheckDepth(depth + 1, LineRef(Cur().line));
            Seq nested;
            nested.Add(If(depth + 1, p_));
            no = nested.b.Finish(LineRef(header.line));
        } else if (Cur().IsName("else")) {
            no = ElseBody(depth + 1, QString());
        } else {
            no = import::SequenceBuilder().Finish(QString());
        }
        return import::MakeIf(import::TextLines(condition), std::move(yes), std::move(no));
    }

    // "else:" at p_ and its suite.
    std::unique_ptr<TStruktogramm> ElseBody(int depth, const QString& classPrefix)
    {
        const PyToken& header = Cur();
        if (!Peek().IsOp(":"))
            Invalid(Peek());
        p_ += 2;
        return Body(depth, classPrefix, header);
    }

    void While(Seq& seq, int depth)
    {
        const PyToken& header = Cur();
        const std::size_t colon = HeaderColon(p_ + 1, header.text);
        const QString condition = HeaderText(p_, colon, QStringLiteral("die Bedingung"));
        p_ = colon + 1;
        ++seq.actions;
        import::CheckDepth(depth + 1, LineRef(header.line));
        Seq body;
        Suite(body, depth + 1, QString(), header);
        if (condition != QLatin1String("True") && condition != QLatin1String("1")) {
            seq.Add(import::MakeLoop(ElementKind::While, import::TextLines(condition), body.b.Finish(LineRef(header.line))));
        } else if (EndsInBreakingIf(body)) {
            auto test = body.b.TakeLast();
            seq.Add(import::MakeLoop(ElementKind::Repeat, test->Lines, body.b.Finish(LineRef(header.line))));
        } else {
            seq.Add(import::MakeLoop(ElementKind::Endlos, {}, body.b.Finish(LineRef(header.line))));
        }
        LoopElse(seq, depth, header);
    }

    // Whether the body ends in "if c: break" and nothing else in that decision.
    static bool EndsInBreakingIf(Seq& body)
    {
        if (body.b.IsEmpty() || body.b.Last().Kind() != ElementKind::If)
            return false;
        const auto& d = static_cast<const TIf&>(body.b.Last());
        return d.YesBranch->Count() == 1 && d.YesBranch->At(0).Kind() == ElementKind::Exit
            && d.YesBranch->At(0).Lines == QStringList{QStringLiteral("break")} && d.NoBranch->Count() == 1
            && d.NoBranch->At(0).IsEmptyBlock();
    }

    void For(Seq& seq, int depth, const PyToken& start)
    {
        const PyToken& header = Cur();
        const std::size_t colon = HeaderColon(p_ + 1, header.text);
        const QString text = HeaderText(p_, colon, QStringLiteral("die Laufvariable"));
        bool hasIn = false;
        for (std::size_t i = p_ + 1; i < colon; ++i)
            hasIn = hasIn || (t_[i].IsName("in") && t_[i].depth == 0);
        if (!hasIn)
            Syntax(header, QStringLiteral("In \u201Efor \u2026\u201C fehlt \u201Ein\u201C."));
        p_ = colon + 1;
        ++seq.actions;
        const QString prefix = start.IsName("async") ? QStringLiteral("für (async) ") : QStringLiteral("für ");
        seq.Add(import::MakeLoop(ElementKind::While, import::TextLines(prefix + text), Body(depth + 1, QString(), header)));
        LoopElse(seq, depth, header);
    }

    // A loop's "else:" follows the loop as a statement with its content below.
    void LoopElse(Seq& seq, int depth, const PyToken& loop)
    {
        if (!Cur().IsName("else"))
            return;
        Note(Cur(), QStringLiteral("\u201Eelse\u201C der Schleife aus Zeile %1 nur als Anweisung übernommen, "
                                   "sein Inhalt steht darunter.")
                        .arg(loop.line));
        const PyToken& header = Cur();
        if (!Peek().IsOp(":"))
            Invalid(Peek());
        seq.Add(import::MakeSimple(ElementKind::Block, {QStringLiteral("else:")}));
        p_ += 2;
        Suite(seq, depth, QString(), header);
        seq.open = nullptr;
    }

    bool IsMatch() const
    {
        if (!Cur().IsName("match"))
            return false;
        const PyToken& next = Peek();
        if (next.kind == PyToken::Newline || next.kind == PyToken::End || IsBinaryOnly(next) || next.IsOp(",")
            || next.IsOp(":") || next.IsOp(";") || next.IsOp(")"))
            return false;
        // A statement "match ...:" with a block below.
        for (std::size_t i = p_ + 1; i < t_.size(); ++i) {
            if (t_[i].kind == PyToken::Newline || t_[i].kind == PyToken::End)
                return i > 0 && t_[i - 1].IsOp(":") && t_[i - 1].depth == 0;
        }
        return false;
    }

    void Match(Seq& seq, int depth)
    {
        const PyToken& header = Cur();
        const std::size_t colon = HeaderColon(p_ + 1, header.text);
        const QString subject = HeaderText(p_, colon, QStringLiteral("der Ausdruck"));
        p_ = colon + 1;
        ++seq.actions;
        if (!At(PyToken::Newline) || Peek().kind != PyToken::Indent)
            Syntax(header, QStringLiteral("Nach \u201Ematch \u2026:\u201C fehlt der eingerückte Block."));
        p_ += 2;
        import::CheckDepth(depth + 1, LineRef(header.line));
        QStringList labels;
        std::vector<std::unique_ptr<TStruktogramm>> branches;
        bool otherwise = false;
        while (!At(PyToken::Dedent) && !At(PyToken::End)) {
            const PyToken& c = Cur();
            if (!c.IsName("case"))
                Syntax(c, QStringLiteral("Im Block von \u201Ematch\u201C steht nur \u201Ecase\u201C."));
            if (otherwise)
                Syntax(c, QStringLiteral("\u201Ecase _\u201C muss der letzte Fall sein."));
            const std::size_t caseColon = HeaderColon(p_ + 1, c.text);
            if (caseColon == p_ + 1)
                Syntax(c, QStringLiteral("Nach \u201Ecase\u201C fehlt das Muster."));
            otherwise = caseColon == p_ + 2 && t_[p_ + 1].IsName("_");
            labels << (otherwise ? QStringLiteral("sonst") : import::OneLine(JoinTokens(t_, p_ + 1, caseColon)));
            p_ = caseColon + 1;
            branches.push_back(Body(depth + 1, QString(), c));
            if (branches.size() > static_cast<std::size_t>(MaxCount))
                Syntax(c, QStringLiteral("Mehr als %1 Fälle.").arg(MaxCount));
        }
        if (At(PyToken::Dedent))
            ++p_;
        seq.Add(import::MakeCase(import::TextLines(subject), labels, std::move(branches), otherwise));
    }

    // A statement the diagram cannot show: its first line as a statement
    // block, its suite below it in the same sequence.
    void Flattened(Seq& seq, int depth, const QString& classPrefix, std::size_t start, const QString& keyword,
                   const QString& note)
    {
        const PyToken& header = t_[start];
        std::size_t kw = start;
        if (t_[kw].IsName("async"))
            ++kw;
        const std::size_t colon = HeaderColon(kw + 1, keyword);
        const bool bare = keyword == QLatin1String("try") || keyword == QLatin1String("finally")
            || keyword == QLatin1String("else");
        if (bare && colon != kw + 1)
            Invalid(t_[kw + 1]);
        if (keyword == QLatin1String("with") && colon == kw + 1)
            Syntax(header, QStringLiteral("Nach \u201Ewith\u201C fehlt ein Ausdruck."));
        CheckExpression(kw + 1, colon);
        Note(header, note);
        seq.Add(import::MakeSimple(ElementKind::Block, import::TextLines(JoinTokens(t_, start, colon + 1))));
        ++seq.actions;
        p_ = colon + 1;
        Suite(seq, depth, classPrefix, header);
        seq.open = nullptr;
    }

    void Try(Seq& seq, int depth, const QString& classPrefix)
    {
        const int line = Cur().line;
        Flattened(seq, depth, classPrefix, p_, QStringLiteral("try"),
                  QStringLiteral("\u201Etry\u201C nur als Anweisungen übernommen, die Teile stehen untereinander."));
        bool handled = false;
        while (Cur().IsName("except") || Cur().IsName("else") || Cur().IsName("finally")) {
            const QString kw = Cur().text;
            handled = handled || kw != QLatin1String("else");
            Flattened(seq, depth, classPrefix, p_, kw, QString());
            if (kw == QLatin1String("finally"))
                break;
        }
        if (!handled)
            import::Fail(LineRef(line), QStringLiteral("Zu \u201Etry\u201C fehlt \u201Eexcept\u201C oder \u201Efinally\u201C."));
    }

    void Decorators()
    {
        while (Cur().IsOp("@")) {
            const std::size_t e = SimpleEnd(p_);
            if (e == p_ + 1)
                Invalid(t_[e]);
            CheckExpression(p_ + 1, e);
            if (t_[e].kind != PyToken::Newline)
                Invalid(t_[e]);
            p_ = e + 1;
        }
        const std::size_t kw = Cur().IsName("async") ? p_ + 1 : p_;
        if (!t_[kw].IsName("def") && !t_[kw].IsName("class"))
            Syntax(Cur(), QStringLiteral("Nach einem Dekorator muss \u201Edef\u201C oder \u201Eclass\u201C folgen."));
    }

    void FunctionDef(const QString& classPrefix)
    {
        const PyToken& header = Cur();
        const PyToken& name = Peek();
        if (name.kind != PyToken::Name || IsKeyword(name))
            Invalid(name);
        if (!Peek(2).IsOp("("))
            Invalid(Peek(2));
        const std::size_t colon = HeaderColon(p_ + 1, header.text);
        const QString signature = JoinTokens(t_, p_ + 1, colon);
        p_ = colon + 1;
        if (result_.Diagrams.size() >= kMaxDiagrams)
            Syntax(header, QStringLiteral("Mehr als %1 Funktionen in einer Datei.").arg(kMaxDiagrams));
        const std::size_t slot = result_.Diagrams.size();
        result_.Diagrams.push_back(nullptr);
        ++functions_;
        Seq body;
        QStringList doc;
        Suite(body, 0, QString(), header, &doc);
        result_.Diagrams[slot] =
            import::MakeDocument(classPrefix + signature, doc, body.b.Finish(LineRef(header.line)));
    }

    void ClassDef(Seq& seq, int depth, const QString& classPrefix)
    {
        const PyToken& header = Cur();
        const PyToken& name = Peek();
        if (name.kind != PyToken::Name || IsKeyword(name))
            Invalid(name);
        const std::size_t colon = HeaderColon(p_ + 1, header.text);
        CheckExpression(p_ + 2, colon);
        Note(header, QStringLiteral("Klasse \u201E%1\u201C nur als Anweisung übernommen; ihre Methoden sind "
                                    "eigene Struktogramme.")
                         .arg(name.text));
        seq.Add(import::MakeSimple(ElementKind::Block, import::TextLines(JoinTokens(t_, p_, colon + 1))));
        p_ = colon + 1;
        Seq members; // the class body's own statements are not shown
        Suite(members, depth, classPrefix + name.text + QLatin1Char('.'), header);
    }

    void Note(const PyToken& at, const QString& text)
    {
        if (!text.isEmpty() && result_.Notes.size() < 1000)
            result_.Notes << QStringLiteral("%1: %2").arg(LineRef(at.line), text);
    }

    std::vector<PyToken> t_;
    QString moduleName_;
    std::size_t p_ = 0;
    int functions_ = 0;
    ImportedDiagrams result_;
};

} // namespace

ImportedDiagrams ReadPython(const QString& source, const QString& moduleName)
{
    return Parser(TokenizePython(source), moduleName).Run();
}
