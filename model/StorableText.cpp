#include "StorableText.h"

#include "Cp1252.h"

QString StorableLine(const QString& line, TextLoss* loss)
{
    // One character of the result is one byte of the document.
    QString kept = KeepableInCp1252(line, loss ? &loss->Lost : nullptr);
    if (kept.size() > MaxStringLength) {
        kept.truncate(MaxStringLength);
        if (loss)
            loss->Cut = true;
    }
    return kept;
}

QStringList StorableLines(const QStringList& lines, TextLoss* loss)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out << StorableLine(line, loss);
    return out;
}

QStringList StorableFieldLines(const QString& text, TextLoss* loss)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return StorableLines(lines, loss);
}

QString FieldText(const QStringList& lines)
{
    QString text = lines.join(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += QLatin1Char('\n');
    return text;
}

QString TextLossMessage(const TextLoss& loss)
{
    QStringList messages;
    if (loss.Cut)
        messages << QStringLiteral("Zeilen mit mehr als %1 Zeichen kann ein Struktogramm nicht speichern, "
                                   "sie werden gekürzt.")
                        .arg(MaxStringLength);
    if (!loss.Lost.isEmpty()) {
        QStringList shown;
        for (qsizetype i = 0; i < loss.Lost.size(); ++i) {
            const bool pair = loss.Lost.at(i).isHighSurrogate() && i + 1 < loss.Lost.size();
            shown << (pair ? loss.Lost.mid(i, 2) : QString(loss.Lost.at(i)));
            if (pair)
                ++i;
        }
        messages << QStringLiteral("Diese Zeichen kann ein Struktogramm nicht speichern, sie werden "
                                   "durch \u201E?\u201C ersetzt: %1")
                        .arg(shown.join(QLatin1Char(' ')));
    }
    return messages.join(QLatin1Char('\n'));
}
