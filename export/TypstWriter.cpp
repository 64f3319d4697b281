#include "TypstWriter.h"
#include "PlainLine.h"

#include "model/Case.h"
#include "model/Decision.h"
#include "model/Document.h"
#include "model/Loops.h"

#include <QTextStream>

#include <algorithm>

namespace {

// The package version the file imports.
const QString kImport = QStringLiteral("#import \"@preview/nassi:0.1.4\"");

// nassi's reader drops each line's surrounding blanks and takes a line for a
// keyword by how it starts. A zero-width space in front keeps a text that
// happens to start like one a plain statement.
const QChar kShield(0x200B);

bool StartsLikeKeyword(const QString& line)
{
    static const char* const keywords[] = {"if", "else", "end", "while", "switch", "case", "default", "function"};
    for (const char* k : keywords)
        if (line.startsWith(QLatin1String(k)))
            return true;
    return line.startsWith(QLatin1Char('|'));
}

// One line of text: blanks at its ends dropped as nassi drops them, control
// characters as spaces; an empty text kept visible as a zero-width space.
QString Plain(const QString& text)
{
    QString line = ControlsAsSpaces(text);
    line = line.trimmed();
    return line.isEmpty() ? QString(kShield) : line;
}

// A statement line: shielded from being read as a keyword or a call, and
// with at most one "<-" (nassi draws that one as an arrow and cannot read a
// second).
QString StatementLine(const QString& text)
{
    QString line = Plain(text);
    const int arrow = line.indexOf(QLatin1String("<-"));
    if (arrow >= 0)
        for (int at = line.indexOf(QLatin1String("<-"), arrow + 2); at >= 0; at = line.indexOf(QLatin1String("<-"), at + 3))
            line.insert(at + 1, kShield);
    return StartsLikeKeyword(line) ? kShield + line : line;
}

QString Joined(const TElement& e)
{
    QStringList parts;
    for (const QString& line : e.Lines)
        if (!line.trimmed().isEmpty())
            parts << line.trimmed();
    return Plain(parts.join(QLatin1Char(' ')));
}

class NassiWriter {
public:
    QStringList Lines;

    void Sequence(const TStruktogramm* seq, int depth)
    {
        if (!seq)
            return;
        for (int i = 0; i < seq->Count(); ++i)
            Element(seq->At(i), depth);
    }

private:
    void Line(int depth, const QString& text) { Lines << QString(2 * depth, QLatin1Char(' ')) + text; }

    void Statements(const TElement& e, int depth, bool call)
    {
        for (const QString& line : e.Lines) {
            if (line.trimmed().isEmpty())
                continue;
            if (call)
                Line(depth, QLatin1Char('|') + Plain(line) + QLatin1Char('|'));
            else
                Line(depth, StatementLine(line));
        }
    }

    void Element(const TElement& e, int depth)
    {
        switch (e.Kind()) {
        case ElementKind::Block: Statements(e, depth, false); break; // an empty one is nassi's empty box
        case ElementKind::Call: Statements(e, depth, true); break;
        case ElementKind::Exit:
            if (e.Lines.join(QString()).trimmed().isEmpty())
                Line(depth, QStringLiteral("Aussprung"));
            else
                Statements(e, depth, false);
            break;
        case ElementKind::If: {
            const auto& d = static_cast<const TIf&>(e);
            Line(depth, QStringLiteral("if ") + Joined(e));
            Sequence(d.YesBranch.get(), depth + 1);
            Line(depth, QStringLiteral("else"));
            Sequence(d.NoBranch.get(), depth + 1);
            Line(depth, QStringLiteral("endif"));
            break;
        }
        case ElementKind::While:
        case ElementKind::Repeat:
        case ElementKind::Endlos: {
            QString head = Joined(e);
            if (e.Kind() == ElementKind::Repeat)
                head = QStringLiteral("bis ") + head;
            else if (e.Kind() == ElementKind::Endlos)
                head = QStringLiteral("endlos");
            Line(depth, QStringLiteral("while ") + head);
            Sequence(static_cast<const TLoop&>(e).Body.get(), depth + 1);
            Line(depth, QStringLiteral("endwhile"));
            break;
        }
        case ElementKind::Case: Case(static_cast<const TCase&>(e), depth); break;
        }
    }

    void Case(const TCase& e, int depth)
    {
        Line(depth, QStringLiteral("switch ") + Joined(e));
        const int n = static_cast<int>(e.Branches.size());
        QStringList used; // nassi keys its branches by label
        for (int i = 0; i < n; ++i) {
            if (e.HasOtherwise && i == n - 1) {
                Line(depth + 1, QStringLiteral("default"));
            } else {
                QString label = Plain(i < e.Labels.size() ? e.Labels[i] : QString());
                while (used.contains(label))
                    label += kShield;
                used << label;
                Line(depth + 1, QStringLiteral("case ") + label);
            }
            Sequence(e.Branches[static_cast<std::size_t>(i)].get(), depth + 2);
        }
        Line(depth, QStringLiteral("endswitch"));
    }
};

QString CommentLine(const QString& text)
{
    QString line = ControlsAsSpaces(text);
    return QStringLiteral("// ") + line;
}

} // namespace

QString TypstText(const TDocument& doc)
{
    NassiWriter nassi;
    nassi.Sequence(doc.Struktogramm.get(), 0);

    // A raw block ends at a run of backticks as long as its opening one.
    int longest = 0;
    for (const QString& line : nassi.Lines) {
        int run = 0;
        for (const QChar c : line) {
            run = c == QLatin1Char('`') ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    const QString fence(std::max(3, longest + 1), QLatin1Char('`'));

    QString text;
    QTextStream out(&text);
    if (!doc.Title.isEmpty())
        out << CommentLine(doc.Title) << '\n';
    for (const QString& line : doc.Comment)
        out << CommentLine(line) << '\n';
    out << kImport << '\n' << "#show: nassi.shneiderman()\n\n";
    out << fence << "nassi\n";
    for (const QString& line : nassi.Lines)
        out << line << '\n';
    out << fence << '\n';
    out.flush();
    return text;
}
