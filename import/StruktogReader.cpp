#include "StruktogReader.h"

#include "persist/FieldLimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class StruktogParser {
public:
    ImportedDiagrams Run(const QByteArray& json, const QString& title)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError) {
            const int line = static_cast<int>(json.left(error.offset).count('\n')) + 1;
            import::Fail(QStringLiteral("Zeile %1").arg(line),
                         QStringLiteral("Das JSON ist fehlerhaft (%1).").arg(error.errorString()));
        }
        if (!doc.isObject() || !doc.object().value(QLatin1String("type")).isString())
            import::Fail(QString(), QStringLiteral("Die Datei ist kein Struktog-Diagramm."));
        ImportedDiagrams result;
        result.Diagrams.push_back(import::MakeDocument(title, {}, Chain(doc.object(), 0)));
        result.Notes = notes_;
        return result;
    }

private:
    static QString Where(const QJsonObject& node)
    {
        const QString type = node.value(QLatin1String("type")).toString();
        return QStringLiteral("Element \u201E%1\u201C").arg(type.left(40));
    }

    static QStringList Text(const QJsonObject& node, const QString& prefix = QString())
    {
        return import::TextLines(prefix + node.value(QLatin1String("text")).toString());
    }

    // The nodes from this one along "followElement"; insertion points and
    // placeholders are skipped.
    std::unique_ptr<TStruktogramm> Chain(const QJsonValue& start, int depth)
    {
        import::CheckDepth(depth, start.isObject() ? Where(start.toObject()) : QString());
        import::SequenceBuilder seq;
        QJsonValue v = start;
        while (v.isObject()) {
            const QJsonObject node = v.toObject();
            Node(seq, node, depth);
            if (seq.Count() > MaxCount)
                import::Fail(Where(node), QStringLiteral("Eine Folge hat mehr als %1 Elemente.").arg(MaxCount));
            v = node.value(QLatin1String("followElement"));
        }
        if (!v.isNull() && !v.isUndefined())
            import::Fail(QString(), QStringLiteral("\u201EfollowElement\u201C ist kein Element."));
        return seq.Finish(QString());
    }

    std::unique_ptr<TStruktogramm> Child(const QJsonObject& node, const char* key, int depth)
    {
        const QJsonValue v = node.value(QLatin1String(key));
        if (!v.isObject() && !v.isNull() && !v.isUndefined())
            import::Fail(Where(node), QStringLiteral("\u201E%1\u201C ist kein Element.").arg(QLatin1String(key)));
        return Chain(v, depth);
    }

    void Node(import::SequenceBuilder& seq, const QJsonObject& node, int depth)
    {
        const QJsonValue typeValue = node.value(QLatin1String("type"));
        if (!typeValue.isString())
            import::Fail(QString(), QStringLiteral("Ein Element hat keinen Typ."));
        const QString type = typeValue.toString();
        if (type == QLatin1String("InsertNode") || type == QLatin1String("Placeholder"))
            return;
        if (type == QLatin1String("TaskNode"))
            return seq.Add(import::MakeSimple(ElementKind::Block, Text(node)));
        if (type == QLatin1String("InputNode"))
            return seq.Add(import::MakeSimple(ElementKind::Block, Text(node, QStringLiteral("E: "))));
        if (type == QLatin1String("OutputNode"))
            return seq.Add(import::MakeSimple(ElementKind::Block, Text(node, QStringLiteral("A: "))));
        if (type == QLatin1String("BranchNode"))
            return seq.Add(import::MakeIf(Text(node), Child(node, "trueChild", depth + 1),
                                          Child(node, "falseChild", depth + 1)));
        if (type == QLatin1String("HeadLoopNode") || type == QLatin1String("CountLoopNode"))
            return seq.Add(import::MakeLoop(ElementKind::While, Text(node), Child(node, "child", depth + 1)));
        if (type == QLatin1String("FootLoopNode"))
            return seq.Add(import::MakeLoop(ElementKind::Repeat, Text(node), Child(node, "child", depth + 1)));
        if (type == QLatin1String("CaseNode"))
            return seq.Add(Case(node, depth));
        if (type == QLatin1String("TryCatchNode"))
            return seq.Add(TryCatch(node, depth));
        if (type == QLatin1String("FunctionNode"))
            return Function(seq, node, depth);
        import::Fail(QString(), QStringLiteral("Den Elementtyp \u201E%1\u201C gibt es nicht.").arg(type.left(40)));
    }

    std::unique_ptr<TElement> Case(const QJsonObject& node, int depth)
    {
        QStringList labels;
        std::vector<std::unique_ptr<TStruktogramm>> branches;
        const auto add = [&](const QJsonValue& v) {
            if (!v.isObject())
                import::Fail(Where(node), QStringLiteral("Ein Fall ist kein Element."));
            const QJsonObject c = v.toObject();
            if (branches.size() >= static_cast<std::size_t>(MaxCount))
                import::Fail(Where(node), QStringLiteral("Mehr als %1 Fälle.").arg(MaxCount));
            labels << import::OneLine(c.value(QLatin1String("text")).toString());
            branches.push_back(Child(c, "followElement", depth + 1));
        };
        for (const QJsonValue v : node.value(QLatin1String("cases")).toArray())
            add(v);
        const bool otherwise = node.value(QLatin1String("defaultOn")).toBool()
            && node.value(QLatin1String("defaultNode")).isObject();
        if (otherwise)
            add(node.value(QLatin1String("defaultNode")));
        if (branches.empty())
            import::Fail(Where(node), QStringLiteral("Die Fallunterscheidung hat keinen Fall."));
        return import::MakeCase(Text(node), labels, std::move(branches), otherwise);
    }

    std::unique_ptr<TElement> TryCatch(const QJsonObject& node, int depth)
    {
        QStringList labels{QStringLiteral("try")};
        std::vector<std::unique_ptr<TStruktogramm>> branches;
        branches.push_back(Child(node, "tryChild", depth + 1));
        const QJsonValue catches = node.value(QLatin1String("catches"));
        if (catches.isArray()) {
            for (const QJsonValue v : catches.toArray()) {
                if (!v.isObject())
                    import::Fail(Where(node), QStringLiteral("Ein \u201Ecatch\u201C ist kein Element."));
                if (branches.size() >= static_cast<std::size_t>(MaxCount))
                    import::Fail(Where(node), QStringLiteral("Mehr als %1 Zweige.").arg(MaxCount));
                const QJsonObject c = v.toObject();
                labels << import::OneLine(QStringLiteral("catch %1").arg(c.value(QLatin1String("text")).toString()).trimmed());
                branches.push_back(Child(c, "followElement", depth + 1));
            }
        } else {
            labels << import::OneLine(QStringLiteral("catch %1").arg(node.value(QLatin1String("text")).toString()).trimmed());
            branches.push_back(Child(node, "catchChild", depth + 1));
        }
        notes_ << QStringLiteral("\u201Etry\u201C als Fallunterscheidung übernommen.");
        return import::MakeCase({QStringLiteral("try")}, labels, std::move(branches), false);
    }

    // A function: its head as a statement, its content below it.
    void Function(import::SequenceBuilder& seq, const QJsonObject& node, int depth)
    {
        QStringList params;
        for (const QJsonValue p : node.value(QLatin1String("parameters")).toArray()) {
            const QJsonObject o = p.toObject();
            params << (p.isString() ? p.toString() : o.value(QLatin1String("parName")).toString());
        }
        seq.Add(import::MakeSimple(
            ElementKind::Block,
            import::TextLines(QStringLiteral("Funktion %1(%2)")
                                  .arg(node.value(QLatin1String("text")).toString(), params.join(QStringLiteral(", "))))));
        auto body = Child(node, "child", depth + 1);
        while (!body->IsEmpty()) {
            auto e = body->Take(0);
            if (!e->IsEmptyBlock())
                seq.Add(std::move(e));
        }
        notes_ << QStringLiteral("Funktion \u201E%1\u201C nur als Anweisung übernommen, ihr Inhalt steht darunter.")
                      .arg(import::OneLine(node.value(QLatin1String("text")).toString()));
    }

    QStringList notes_;
};

} // namespace

ImportedDiagrams ReadStruktog(const QByteArray& json, const QString& title)
{
    return StruktogParser().Run(json, title);
}
