#include "ZoomText.h"

std::optional<int> ParseZoomPercent(const QString& text)
{
    int end = text.size();
    while (end > 0 && !(text.at(end - 1) >= QLatin1Char('0') && text.at(end - 1) <= QLatin1Char('9')))
        --end;
    int i = 0;
    while (i < end && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i == end)
        return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > 2147483647LL)
            return std::nullopt;
    }
    return static_cast<int>(value);
}

QString ZoomBoxText(int percent) { return QString::number(percent) + QStringLiteral(" %"); }

QString ZoomRangeMessage()
{
    return QString::fromUtf8("Der Zoom-Faktor muß zwischen\n10 und 400 Prozent liegen !");
}

QStringList ZoomFitEntries()
{
    return {QStringLiteral("Seitenbreite"), QStringLiteral("Ganze Seite"), QStringLiteral("Struktogramm")};
}
