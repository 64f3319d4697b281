#include "NsdReader.h"

#include "persist/FieldLimits.h"

#include <QXmlStreamReader>

namespace {

QString LineRef(qint64 line) { return QStringLiteral("Zeile %1").arg(line); }

class NsdParser {
public:
    explicit NsdParser(const QByteArray& xml)
        : r_(xml)
    {
    }

    ImportedDiagrams Run()
    {
        if (!r_.readNextStartElement())
            Fail(QStringLiteral("Die Datei ist kein Structorizer-Diagramm."));
        if (r_.name() != QLatin1String("root"))
            Fail(QStringLiteral("Die Datei ist kein Structorizer-Diagramm (Element <%1> statt <root>).")
                     .arg(r_.name().toString()));
        const QXmlStreamAttributes a = r_.attributes();
        const QString title = NsdTextLines(a.value(QLatin1String("text")).toString()).join(QLatin1Char(' '));
        const QStringList comment = CommentLines(a.value(QLatin1String("comment")).toString());
        std::unique_ptr<TStruktogramm> diagram;
        while (r_.readNextStartElement()) {
            if (r_.name() != QLatin1String("children") || diagram)
                Unknown();
            diagram = Sequence(0);
        }
        CheckError();
        if (!diagram)
            Fail(QStringLiteral("Dem Diagramm fehlen seine Elemente (<children>)."));
        ImportedDiagrams result;
        result.Diagrams.push_back(import::MakeDocument(title, comment, std::move(diagram)));
        result.Notes = notes_;
        return result;
    }

private:
    [[noreturn]] void Fail(const QString& what) const { import::Fail(LineRef(r_.lineNumber()), what); }
    [[noreturn]] void Unknown() const
    {
        Fail(QStringLiteral("Das Element <%1> gehört hier nicht hin.").arg(r_.name().toString()));
    }

    void CheckError() const
    {
        if (r_.hasError())
            Fail(QStringLiteral("Das XML ist fehlerhaft (%1).").arg(r_.errorString()));
    }

    QString Attr(const char* name) const { return r_.attributes().value(QLatin1String(name)).toString(); }

    static QStringList CommentLines(const QString& attribute)
    {
        QStringList out;
        for (const QString& line : NsdTextLines(attribute))
            out << import::TextLines(line);
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    QStringList Text() const
    {
        QStringList out;
        for (const QString& line : NsdTextLines(Attr("text")))
            out << import::TextLines(line);
        return out;
    }

    // The elements of the list element the reader stands on, up to its end.
    std::unique_ptr<TStruktogramm> Sequence(int depth)
    {
        import::CheckDepth(depth, LineRef(r_.lineNumber()));
        const qint64 line = r_.lineNumber();
        import::SequenceBuilder seq;
        while (r_.readNextStartElement())
            seq.Add(Element(depth));
        CheckError();
        return seq.Finish(LineRef(line));
    }

    // The one list child named name of the element the reader stands on.
    std::unique_ptr<TStruktogramm> OnlyChild(const char* name, int depth)
    {
        std::unique_ptr<TStruktogramm> body;
        while (r_.readNextStartElement()) {
            if (r_.name() != QLatin1String(name) || body)
                Unknown();
            body = Sequence(depth);
        }
        CheckError();
        return body ? std::move(body) : import::SequenceBuilder().Finish(QString());
    }

    std::unique_ptr<TElement> Element(int depth)
    {
        const QStringView name = r_.name();
        const QStringList text = Text();
        if (name == QLatin1String("instruction") || name == QLatin1String("call") || name == QLatin1String("jump")) {
            const ElementKind kind = name == QLatin1String("instruction") ? ElementKind::Block
                : name == QLatin1String("call")                          ? ElementKind::Call
                                                                           : ElementKind::Exit;
            r_.skipCurrentElement();
            return import::MakeSimple(kind, text);
        }
        if (name == QLatin1String("alternative"))
            return Alternative(text, depth);
        if (name == QLatin1String("while") || name == QLatin1String("for"))
            return import::MakeLoop(ElementKind::While, text, OnlyChild(name == QLatin1String("for") ? "qFor" : "qWhile", depth + 1));
        if (name == QLatin1String("repeat"))
            return import::MakeLoop(ElementKind::Repeat, text, OnlyChild("qRepeat", depth + 1));
        if (name == QLatin1String("forever"))
            return import::MakeLoop(ElementKind::Endlos, {}, OnlyChild("qForever", depth + 1));
        if (name == QLatin1String("case"))
            return Case(text, depth);
        if (name == QLatin1String("parallel") || name == QLatin1String("try"))
            return Columns(name.toString(), text, depth);
        Unknown();
    }

    std::unique_ptr<TElement> Alternative(const QStringList& text, int depth)
    {
        std::unique_ptr<TStruktogramm> yes, no;
        while (r_.readNextStartElement()) {
            if (r_.name() == QLatin1String("qTrue") && !yes)
                yes = Sequence(depth + 1);
            else if (r_.name() == QLatin1String("qFalse") && !no)
                no = Sequence(depth + 1);
            else
                Unknown();
        }
        CheckError();
        if (!yes)
            yes = import::SequenceBuilder().Finish(QString());
        if (!no)
            no = import::SequenceBuilder().Finish(QString());
        return import::MakeIf(text, std::move(yes), std::move(no));
    }

    // The first text line is the selector, the others label the branches in
    // order; a last label "%" means the last branch is no default branch.
    std::unique_ptr<TElement> Case(const QStringList& text, int depth)
    {
        const qint64 line = r_.lineNumber();
        std::vector<std::unique_ptr<TStruktogramm>> branches;
        while (r_.readNextStartElement()) {
            if (r_.name() != QLatin1String("qCase"))
                Unknown();
            if (branches.size() >= static_cast<std::size_t>(MaxCount))
                Fail(QStringLiteral("Mehr als %1 Fälle.").arg(MaxCount));
            branches.push_back(Sequence(depth + 1));
        }
        CheckError();
        QStringList labels = text.mid(1);
        bool otherwise = true;
        if (!labels.isEmpty() && labels.last().trimmed() == QLatin1String("%")) {
            otherwise = false;
            labels.removeLast();
            if (branches.size() > static_cast<std::size_t>(labels.size()) && !branches.empty()
                && branches.back()->Count() == 1 && branches.back()->At(0).IsEmptyBlock())
                branches.pop_back();
        }
        while (labels.size() < static_cast<qsizetype>(branches.size()))
            labels << QString();
        labels = labels.mid(0, static_cast<qsizetype>(branches.size()));
        for (QString& label : labels)
            label = import::OneLine(label);
        if (branches.empty())
            Fail(QStringLiteral("Die Fallunterscheidung in Zeile %1 hat keinen Fall.").arg(line));
        return import::MakeCase(text.mid(0, 1), labels, std::move(branches), otherwise);
    }

    // Parallel sections and try blocks: a case whose columns hold the parts.
    std::unique_ptr<TElement> Columns(const QString& kind, const QStringList& text, int depth)
    {
        const qint64 line = r_.lineNumber();
        const bool parallel = kind == QLatin1String("parallel");
        std::vector<std::unique_ptr<TStruktogramm>> branches;
        QStringList labels;
        while (r_.readNextStartElement()) {
            const QStringView part = r_.name();
            QString label;
            if (parallel && part == QLatin1String("qPara"))
                label = QStringLiteral("Zweig %1").arg(branches.size() + 1);
            else if (!parallel && part == QLatin1String("qTry"))
                label = QStringLiteral("try");
            else if (!parallel && part == QLatin1String("qCatch"))
                label = import::OneLine(QStringLiteral("catch %1").arg(text.join(QLatin1Char(' '))).trimmed());
            else if (!parallel && part == QLatin1String("qFinally"))
                label = QStringLiteral("finally");
            else
                Unknown();
            if (branches.size() >= static_cast<std::size_t>(MaxCount))
                Fail(QStringLiteral("Mehr als %1 Zweige.").arg(MaxCount));
            labels << label;
            branches.push_back(Sequence(depth + 1));
        }
        CheckError();
        notes_ << QStringLiteral("%1: %2").arg(
            LineRef(line), parallel ? QStringLiteral("Parallele Zweige als Fallunterscheidung übernommen.")
                                    : QStringLiteral("\u201Etry\u201C als Fallunterscheidung übernommen."));
        const QStringList selector = parallel ? (text.isEmpty() || text.join(QString()).trimmed().isEmpty()
                                                     ? QStringList{QStringLiteral("parallel")}
                                                     : text)
                                              : QStringList{QStringLiteral("try")};
        return import::MakeCase(selector, labels, std::move(branches), false);
    }

    QXmlStreamReader r_;
    QStringList notes_;
};

} // namespace

QStringList NsdTextLines(const QString& attribute)
{
    const QString s = attribute.trimmed();
    if (!s.startsWith(QLatin1Char('"')))
        return attribute.isEmpty() ? QStringList() : attribute.split(QLatin1Char('\n'));
    QStringList lines;
    QString current;
    bool inQuotes = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < s.size() && s[i + 1] == QLatin1Char('"')) {
                    current += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
        } else if (c == QLatin1Char(',')) {
            lines << current;
            current.clear();
        } else if (!c.isSpace()) {
            current += c;
        }
    }
    lines << current;
    return lines;
}

ImportedDiagrams ReadNsd(const QByteArray& xml) { return NsdParser(xml).Run(); }
