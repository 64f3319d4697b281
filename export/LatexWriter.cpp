#include "LatexWriter.h"
#include "PlainLine.h"

#include "model/Case.h"
#include "model/Decision.h"
#include "model/Document.h"
#include "model/Loops.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Page units are tenths of a millimetre; struktex counts whole millimetres.
constexpr double kUnitsPerMM = 10.0;

// Writes the struktex commands of a diagram. Vertical positions are turned
// into millimetres from the diagram's top and heights taken as differences
// of those, so that the heights of a sequence add up to its own.
class StruktexWriter {
public:
    StruktexWriter(QTextStream& out, Coord top) : out_(out), top_(top) {}

    void Sequence(const TStruktogramm& seq, int depth)
    {
        for (int i = 0; i < seq.Count(); ++i)
            Element(seq.At(i), depth);
    }

private:
    QTextStream& out_;
    Coord top_;

    int MM(Coord y) const { return static_cast<int>(std::lround((y - top_) / kUnitsPerMM)); }
    // "[h]" for a band from y to y + height; nothing when it rounds to zero
    // (struktex then sizes the band by its text).
    QString Height(Coord y, Coord height) const
    {
        const int mm = MM(y + height) - MM(y);
        return mm > 0 ? QStringLiteral("[%1]").arg(mm) : QString();
    }
    static int WidthMM(Coord width) { return std::max(1, static_cast<int>(std::lround(width / kUnitsPerMM))); }

    void Line(int depth, const QString& text) { out_ << QString(2 * depth, QLatin1Char(' ')) << text << '\n'; }

    void Element(const TElement& e, int depth)
    {
        switch (e.Kind()) {
        case ElementKind::Block:
            Line(depth, QStringLiteral("\\assign%1{%2}")
                            .arg(Height(e.Top, e.Height), e.Lines.isEmpty() ? QStringLiteral("\\(\\emptyset\\)")
                                                                             : Text(e)));
            break;
        case ElementKind::Call:
            Line(depth, QStringLiteral("\\sub%1{%2}").arg(Height(e.Top, e.Height), Text(e)));
            break;
        case ElementKind::Exit:
            Line(depth, QStringLiteral("\\exit%1{%2}").arg(Height(e.Top, e.Height), Text(e)));
            break;
        case ElementKind::If: Decision(static_cast<const TIf&>(e), depth); break;
        case ElementKind::While:
            Line(depth, QStringLiteral("\\while%1{%2}").arg(Height(e.Top, Band(e)), Text(e)));
            Sequence(*static_cast<const TLoop&>(e).Body, depth + 1);
            Line(depth, QStringLiteral("\\whileend"));
            break;
        case ElementKind::Repeat:
            Line(depth, QStringLiteral("\\until%1{%2}").arg(Height(e.Top + e.Height - Band(e), Band(e)), Text(e)));
            Sequence(*static_cast<const TLoop&>(e).Body, depth + 1);
            Line(depth, QStringLiteral("\\untilend"));
            break;
        case ElementKind::Endlos:
            Line(depth, QStringLiteral("\\forever%1").arg(Height(e.Top, Band(e))));
            Sequence(*static_cast<const TLoop&>(e).Body, depth + 1);
            Line(depth, QStringLiteral("\\foreverend"));
            break;
        case ElementKind::Case: Case(static_cast<const TCase&>(e), depth); break;
        }
    }

    static Coord Band(const TElement& e) { return static_cast<const TLoop&>(e).BandHeight; }

    void Decision(const TIf& e, int depth)
    {
        // The branches keep the share of the width they have here.
        const int yes = e.YesBranch ? WidthMM(e.YesBranch->Width) : 1;
        const int no = e.NoBranch ? WidthMM(e.NoBranch->Width) : 1;
        Line(depth, QStringLiteral("\\ifthenelse%1{%2}{%3}{%4}{ja}{nein}")
                        .arg(Height(e.Top, e.HeadHeight))
                        .arg(yes)
                        .arg(no)
                        .arg(Text(e)));
        if (e.YesBranch)
            Sequence(*e.YesBranch, depth + 1);
        Line(depth, QStringLiteral("\\change"));
        if (e.NoBranch)
            Sequence(*e.NoBranch, depth + 1);
        Line(depth, QStringLiteral("\\ifend"));
    }

    void Case(const TCase& e, int depth)
    {
        const int n = static_cast<int>(e.Branches.size());
        if (n == 0) { // only a damaged file holds a case without columns
            Line(depth, QStringLiteral("\\assign%1{%2}").arg(Height(e.Top, e.Height), Text(e)));
            return;
        }
        const auto label = [&](int i) { return i < e.Labels.size() ? LatexEscaped(e.Labels[i]) : QString(); };
        // With a height, struktex takes an odd angle for a diagonal ending
        // on the last column (the otherwise branch), an even one for a
        // diagonal to the lower right corner.
        const int angle = e.HasOtherwise ? 3 : 2;
        Line(depth, QStringLiteral("\\case%1{%2}{%3}{%4}{%5}")
                        .arg(Height(e.Top, e.HeadHeight))
                        .arg(angle)
                        .arg(n)
                        .arg(Text(e), label(0)));
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                const bool otherwise = e.HasOtherwise && i == n - 1;
                Line(depth, QStringLiteral("\\switch%1{%2}").arg(otherwise ? QStringLiteral("[r]") : QString(), label(i)));
            }
            Sequence(*e.Branches[static_cast<std::size_t>(i)], depth + 1);
        }
        Line(depth, QStringLiteral("\\caseend"));
    }

    // The element's lines; several lines one below the other in a table of
    // one column aligned as the element aligns them.
    static QString Text(const TElement& e)
    {
        if (e.Lines.isEmpty())
            return QString();
        if (e.Lines.size() == 1)
            return LatexEscaped(e.Lines.front());
        const QChar align = e.HAlign == 2 ? QLatin1Char('c') : e.HAlign == 3 ? QLatin1Char('r') : QLatin1Char('l');
        QStringList lines;
        for (const QString& line : e.Lines)
            lines << LatexEscaped(line);
        return QStringLiteral("\\begin{tabular}{@{}%1@{}}%2\\end{tabular}").arg(align).arg(lines.join(QStringLiteral("\\\\")));
    }
};

// A comment line: TeX ignores the rest of the line, so only line breaks and
// other control characters must go.
QString CommentLine(const QString& text)
{
    QString line = ControlsAsSpaces(text);
    return QStringLiteral("% ") + line;
}

} // namespace

QString LatexEscaped(const QString& line)
{
    QString out;
    out.reserve(line.size() * 2);
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const QChar next = i + 1 < line.size() ? line[i + 1] : QChar();
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\textbackslash{}"); break;
        case '&': case '%': case '$': case '#': case '_': case '{': case '}':
            out += QLatin1Char('\\');
            out += c;
            break;
        case '~': out += QLatin1String("\\textasciitilde{}"); break;
        case '^': out += QLatin1String("\\textasciicircum{}"); break;
        case '<':
            if (next == QLatin1Char('-')) { // drawn as an arrow here, too
                out += QLatin1String("\\(\\gets\\)");
                ++i;
            } else {
                out += QLatin1String("\\textless{}");
            }
            break;
        case '>': out += QLatin1String("\\textgreater{}"); break;
        case '|': out += QLatin1String("\\textbar{}"); break;
        case '\t': out += QLatin1String("\\quad{}"); break;
        case '-': case '`': case '\'': case '?': case '!': case ',':
            out += c;
            // No ligature: "--" stays two hyphens, "``" two accents.
            if ((c == QLatin1Char('-') && next == QLatin1Char('-'))
                || (c != QLatin1Char('-') && c != QLatin1Char(',') && next == QLatin1Char('`'))
                || (c == QLatin1Char('\'') && next == QLatin1Char('\''))
                || (c == QLatin1Char(',') && next == QLatin1Char(',')))
                out += QLatin1String("{}");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

QString LatexText(const TDocument& doc)
{
    QString text;
    QTextStream out(&text);
    if (!doc.Title.isEmpty())
        out << CommentLine(doc.Title) << '\n';
    for (const QString& line : doc.Comment)
        out << CommentLine(line) << '\n';
    const TStruktogramm& diagram = *doc.Struktogramm;
    const auto mm = [](Coord v) { return std::max(1, static_cast<int>(std::lround(v / kUnitsPerMM))); };
    out << QStringLiteral("\\begin{struktogramm}(%1,%2)\n").arg(mm(diagram.Width)).arg(mm(diagram.Height));
    StruktexWriter(out, diagram.Top).Sequence(diagram, 1);
    out << "\\end{struktogramm}\n";
    out.flush();
    return text;
}
