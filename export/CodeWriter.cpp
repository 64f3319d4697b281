#include "CodeWriter.h"
#include "PlainLine.h"

#include "model/Case.h"
#include "model/Decision.h"
#include "model/Document.h"
#include "model/Loops.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

bool IsPython(CodeLanguage l) { return l == CodeLanguage::Python; }
bool IsPascal(CodeLanguage l) { return l == CodeLanguage::Pascal; }
// Java and C: braces and semicolons.
bool IsCurly(CodeLanguage l) { return l == CodeLanguage::Java || l == CodeLanguage::C; }

QString Assignment(CodeLanguage l) { return IsPascal(l) ? QStringLiteral(":=") : QStringLiteral("="); }

QString TrueLiteral(CodeLanguage l)
{
    switch (l) {
    case CodeLanguage::Python: return QStringLiteral("True");
    case CodeLanguage::C: return QStringLiteral("1");
    default: return QStringLiteral("true");
    }
}

// Text in a comment of the language, on one line, unable to end it early.
QString Comment(const QString& text, CodeLanguage l)
{
    QString line = ControlsAsSpaces(text);
    line = line.trimmed();
    switch (l) {
    case CodeLanguage::Python: return QStringLiteral("# ") + line;
    case CodeLanguage::Java: return QStringLiteral("// ") + line.replace(QStringLiteral("\\u"), QStringLiteral("\\ u"));
    case CodeLanguage::C: return QStringLiteral("/* ") + line.replace(QStringLiteral("*/"), QStringLiteral("* /")) + QStringLiteral(" */");
    case CodeLanguage::Pascal:
        return QStringLiteral("(* ") + line.replace(QStringLiteral("*)"), QStringLiteral("* )")) + QStringLiteral(" *)");
    }
    return line;
}

const QSet<QString>& Keywords(CodeLanguage l)
{
    static const QSet<QString> python = {
        "False", "None", "True", "and", "as", "assert", "async", "await", "break", "class", "continue", "def", "del",
        "elif", "else", "except", "finally", "for", "from", "global", "if", "import", "in", "is", "lambda",
        "nonlocal", "not", "or", "pass", "raise", "return", "try", "while", "with", "yield", "match", "case"};
    static const QSet<QString> java = {
        "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const", "continue",
        "default", "do", "double", "else", "enum", "extends", "final", "finally", "float", "for", "goto", "if",
        "implements", "import", "instanceof", "int", "interface", "long", "native", "new", "package", "private",
        "protected", "public", "return", "short", "static", "strictfp", "super", "switch", "synchronized", "this",
        "throw", "throws", "transient", "try", "void", "volatile", "while", "true", "false", "null", "var", "main"};
    static const QSet<QString> c = {
        "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
        "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
        "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "main",
        "bool", "true", "false"};
    // Pascal's are compared in lower case.
    static const QSet<QString> pascal = {
        "and", "array", "begin", "case", "const", "div", "do", "downto", "else", "end", "file", "for", "function",
        "goto", "if", "in", "label", "mod", "nil", "not", "of", "or", "packed", "procedure", "program", "record",
        "repeat", "set", "then", "to", "type", "until", "var", "while", "with", "exit", "break", "string", "unit",
        "uses", "true", "false", "xor", "shl", "shr", "object", "class"};
    switch (l) {
    case CodeLanguage::Python: return python;
    case CodeLanguage::Java: return java;
    case CodeLanguage::C: return c;
    case CodeLanguage::Pascal: return pascal;
    }
    return python;
}

// Writes the routine line by line, indented by four spaces (two in Pascal).
class CodeEmitter {
public:
    explicit CodeEmitter(CodeLanguage language) : l_(language) {}

    QStringList Lines;

    void Line(int depth, const QString& text)
    {
        Lines << QString(depth * (IsPascal(l_) ? 2 : 4), QLatin1Char(' ')) + text;
    }

    // A sequence as the body of a construct; Python's body is never empty.
    void Suite(const TStruktogramm* seq, int depth)
    {
        const qsizetype before = Lines.size();
        if (seq)
            for (int i = 0; i < seq->Count(); ++i)
                Element(seq->At(i), depth);
        if (IsPython(l_) && Lines.size() == before)
            Line(depth, QStringLiteral("pass"));
    }

private:
    CodeLanguage l_;
    int loops_ = 0; // loops around the element being written

    // Java and C end every statement with a semicolon; Pascal separates
    // them with one, which may also stand before "end".
    QString Statement(const QString& text) const
    {
        if (IsPython(l_) || text.endsWith(QLatin1Char(';')))
            return text;
        return text + QLatin1Char(';');
    }

    static QStringList CodeLines(const TElement& e)
    {
        QStringList lines;
        for (const QString& line : e.Lines)
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        return lines;
    }

    QString Condition(const TElement& e) const
    {
        const QString text = CodeLines(e).join(QLatin1Char(' '));
        return text.isEmpty() ? TrueLiteral(l_) : CodeOperators(text, l_, true);
    }

    void Element(const TElement& e, int depth)
    {
        switch (e.Kind()) {
        case ElementKind::Block: Block(e, depth); break;
        case ElementKind::Call: Call(e, depth); break;
        case ElementKind::Exit: Exit(e, depth); break;
        case ElementKind::If: Decision(static_cast<const TIf&>(e), depth); break;
        case ElementKind::While:
        case ElementKind::Repeat:
        case ElementKind::Endlos:
            ++loops_;
            Loop(static_cast<const TLoop&>(e), depth);
            --loops_;
            break;
        case ElementKind::Case: Case(static_cast<const TCase&>(e), depth); break;
        }
    }

    void Block(const TElement& e, int depth)
    {
        const QStringList lines = CodeLines(e);
        if (lines.isEmpty()) {
            if (IsPython(l_))
                Line(depth, QStringLiteral("pass"));
            else if (IsCurly(l_))
                Line(depth, QStringLiteral(";"));
            return;
        }
        for (const QString& line : lines)
            Line(depth, Statement(CodeOperators(line, l_, false)));
    }

    void Call(const TElement& e, int depth)
    {
        static const QRegularExpression bareName(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_.]*$)"));
        for (QString line : CodeLines(e)) {
            // A name alone is called without arguments (Pascal needs no brackets).
            if (!IsPascal(l_) && bareName.match(line).hasMatch())
                line += QStringLiteral("()");
            Line(depth, Statement(CodeOperators(line, l_, false)));
        }
    }

    void Exit(const TElement& e, int depth)
    {
        const QString jump = loops_ > 0 ? QStringLiteral("break") : IsPascal(l_) ? QStringLiteral("exit") : QStringLiteral("return");
        const QString text = CodeLines(e).join(QLatin1Char(' '));
        Line(depth, Statement(jump) + (text.isEmpty() ? QString() : QStringLiteral("  ") + Comment(text, l_)));
    }

    // A branch holding nothing but empty blocks needs no code.
    static bool IsBlank(const TStruktogramm* seq)
    {
        if (!seq)
            return true;
        for (int i = 0; i < seq->Count(); ++i)
            if (!seq->At(i).IsEmptyBlock())
                return false;
        return true;
    }

    void Decision(const TIf& e, int depth)
    {
        const QString c = Condition(e);
        const bool withElse = !IsBlank(e.NoBranch.get());
        switch (l_) {
        case CodeLanguage::Python:
            Line(depth, QStringLiteral("if %1:").arg(c));
            Suite(e.YesBranch.get(), depth + 1);
            if (withElse) {
                Line(depth, QStringLiteral("else:"));
                Suite(e.NoBranch.get(), depth + 1);
            }
            break;
        case CodeLanguage::Java:
        case CodeLanguage::C:
            Line(depth, QStringLiteral("if (%1) {").arg(c));
            Suite(e.YesBranch.get(), depth + 1);
            if (withElse) {
                Line(depth, QStringLiteral("} else {"));
                Suite(e.NoBranch.get(), depth + 1);
            }
            Line(depth, QStringLiteral("}"));
            break;
        case CodeLanguage::Pascal:
            Line(depth, QStringLiteral("if %1 then").arg(c));
            Line(depth, QStringLiteral("begin"));
            Suite(e.YesBranch.get(), depth + 1);
            if (withElse) {
                Line(depth, QStringLiteral("end"));
                Line(depth, QStringLiteral("else"));
                Line(depth, QStringLiteral("begin"));
                Suite(e.NoBranch.get(), depth + 1);
            }
            Line(depth, QStringLiteral("end;"));
            break;
        }
    }

    void Loop(const TLoop& e, int depth)
    {
        const TStruktogramm* body = e.Body.get();
        const ElementKind kind = e.Kind();
        const QString c = kind == ElementKind::Endlos ? TrueLiteral(l_) : Condition(e);
        switch (l_) {
        case CodeLanguage::Python:
            if (kind == ElementKind::While) {
                Line(depth, QStringLiteral("while %1:").arg(c));
                Suite(body, depth + 1);
            } else {
                Line(depth, QStringLiteral("while True:"));
                if (kind == ElementKind::Endlos) {
                    Suite(body, depth + 1);
                } else {
                    // The body first, then the test that ends the loop.
                    if (!IsBlank(body))
                        Suite(body, depth + 1);
                    Line(depth + 1, QStringLiteral("if %1:").arg(c));
                    Line(depth + 2, QStringLiteral("break"));
                }
            }
            break;
        case CodeLanguage::Java:
        case CodeLanguage::C:
            if (kind == ElementKind::Repeat) {
                Line(depth, QStringLiteral("do {"));
                Suite(body, depth + 1);
                Line(depth, QStringLiteral("} while (!(%1));").arg(c));
            } else {
                const bool endlessC = kind == ElementKind::Endlos && l_ == CodeLanguage::C;
                Line(depth, endlessC ? QStringLiteral("for (;;) {") : QStringLiteral("while (%1) {").arg(c));
                Suite(body, depth + 1);
                Line(depth, QStringLiteral("}"));
            }
            break;
        case CodeLanguage::Pascal:
            if (kind == ElementKind::Repeat) {
                Line(depth, QStringLiteral("repeat"));
                Suite(body, depth + 1);
                Line(depth, QStringLiteral("until %1;").arg(c));
            } else {
                Line(depth, QStringLiteral("while %1 do").arg(c));
                Line(depth, QStringLiteral("begin"));
                Suite(body, depth + 1);
                Line(depth, QStringLiteral("end;"));
            }
            break;
        }
    }

    void Case(const TCase& e, int depth)
    {
        QString selector = CodeLines(e).join(QLatin1Char(' '));
        selector = CodeOperators(selector, l_, false);
        const int n = static_cast<int>(e.Branches.size());
        const auto label = [&](int i) { return i < e.Labels.size() ? e.Labels[i].trimmed() : QString(); };
        const auto otherwise = [&](int i) { return e.HasOtherwise && i == n - 1; };
        switch (l_) {
        case CodeLanguage::Python:
            Line(depth, QStringLiteral("match %1:").arg(selector));
            for (int i = 0; i < n; ++i) {
                Line(depth + 1, otherwise(i) ? QStringLiteral("case _:") : QStringLiteral("case %1:").arg(label(i)));
                Suite(e.Branches[static_cast<std::size_t>(i)].get(), depth + 2);
            }
            if (n == 0) {
                Line(depth + 1, QStringLiteral("case _:"));
                Line(depth + 2, QStringLiteral("pass"));
            }
            break;
        case CodeLanguage::Java:
        case CodeLanguage::C:
            Line(depth, QStringLiteral("switch (%1) {").arg(selector));
            for (int i = 0; i < n; ++i) {
                Line(depth + 1, otherwise(i) ? QStringLiteral("default:") : QStringLiteral("case %1:").arg(label(i)));
                Suite(e.Branches[static_cast<std::size_t>(i)].get(), depth + 2);
                Line(depth + 2, QStringLiteral("break;"));
            }
            Line(depth, QStringLiteral("}"));
            break;
        case CodeLanguage::Pascal:
            Line(depth, QStringLiteral("case %1 of").arg(selector));
            for (int i = 0; i < n; ++i) {
                const TStruktogramm* branch = e.Branches[static_cast<std::size_t>(i)].get();
                if (otherwise(i)) {
                    Line(depth + 1, QStringLiteral("else"));
                    Suite(branch, depth + 2);
                } else {
                    Line(depth + 1, QStringLiteral("%1:").arg(label(i)));
                    Line(depth + 2, QStringLiteral("begin"));
                    Suite(branch, depth + 3);
                    Line(depth + 2, QStringLiteral("end;"));
                }
            }
            Line(depth, QStringLiteral("end;"));
            break;
        }
    }
};

} // namespace

QString RoutineName(const QString& title, CodeLanguage language)
{
    QString name;
    for (const QChar c : title) {
        switch (c.unicode()) {
        case 0xE4: name += QLatin1String("ae"); continue;
        case 0xF6: name += QLatin1String("oe"); continue;
        case 0xFC: name += QLatin1String("ue"); continue;
        case 0xC4: name += QLatin1String("Ae"); continue;
        case 0xD6: name += QLatin1String("Oe"); continue;
        case 0xDC: name += QLatin1String("Ue"); continue;
        case 0xDF: name += QLatin1String("ss"); continue;
        default: break;
        }
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (plain)
            name += c;
        else if (!name.isEmpty() && !name.endsWith(QLatin1Char('_')))
            name += QLatin1Char('_');
    }
    while (name.endsWith(QLatin1Char('_')))
        name.chop(1);
    if (name.isEmpty())
        return QStringLiteral("struktogramm");
    if (name.front().isDigit())
        name.prepend(QLatin1Char('_'));
    const QString key = IsPascal(language) ? name.toLower() : name;
    if (Keywords(language).contains(key))
        name += QLatin1Char('_');
    return name;
}

QString CodeOperators(const QString& line, CodeLanguage language, bool condition)
{
    const bool pascal = IsPascal(language);
    QString out;
    out.reserve(line.size() + 8);
    QChar quote; // the quote of the string being read, or none
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            out += c;
            if (c == QLatin1Char('\\') && !pascal && i + 1 < line.size())
                out += line[++i];
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            out += c;
            continue;
        }
        const QString pair = line.mid(i, 2);
        if (pair == QLatin1String("<-") || pair == QLatin1String(":=")) {
            out += Assignment(language);
            ++i;
        } else if (pair == QLatin1String("<>") && !pascal) {
            out += QLatin1String("!=");
            ++i;
        } else if (pair == QLatin1String("!=") && pascal) {
            out += QLatin1String("<>");
            ++i;
        } else if (pair == QLatin1String("==") && pascal && condition) {
            out += QLatin1Char('=');
            ++i;
        } else if (pair.size() == 2 && QStringLiteral("=<>!+-*/%&|^").contains(pair[0]) && pair[1] == QLatin1Char('=')) {
            out += pair; // a comparison or compound assignment as it is
            ++i;
        } else if (c == QLatin1Char('=') && condition && !pascal) {
            out += QLatin1String("==");
        } else {
            out += c;
        }
    }
    return out;
}

QString CodeText(const TDocument& doc, CodeLanguage language)
{
    CodeEmitter code(language);
    for (const QString& line : doc.Comment)
        code.Line(0, Comment(line, language));
    const QString name = RoutineName(doc.Title, language);
    switch (language) {
    case CodeLanguage::Python:
        code.Line(0, QStringLiteral("def %1():").arg(name));
        code.Suite(doc.Struktogramm.get(), 1);
        break;
    case CodeLanguage::Java:
        code.Line(0, QStringLiteral("static void %1() {").arg(name));
        code.Suite(doc.Struktogramm.get(), 1);
        code.Line(0, QStringLiteral("}"));
        break;
    case CodeLanguage::C:
        code.Line(0, QStringLiteral("void %1(void)").arg(name));
        code.Line(0, QStringLiteral("{"));
        code.Suite(doc.Struktogramm.get(), 1);
        code.Line(0, QStringLiteral("}"));
        break;
    case CodeLanguage::Pascal:
        code.Line(0, QStringLiteral("procedure %1;").arg(name));
        code.Line(0, QStringLiteral("begin"));
        code.Suite(doc.Struktogramm.get(), 1);
        code.Line(0, QStringLiteral("end;"));
        break;
    }
    return code.Lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
