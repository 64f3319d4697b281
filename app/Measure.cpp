#include "Measure.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using pf::Coord;

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

Coord ClampToCoord(std::uint64_t v)
{
    return static_cast<Coord>(std::min<std::uint64_t>(v, std::numeric_limits<Coord>::max()));
}

// Digits with at most one decimal point, times factor, rounded half to even.
// Worked in whole numbers so that a half of the decimal text (1,25 mm is 12.5
// tenths) is recognised as exactly a half.
Coord ScaleDecimal(const QString& s, int factor)
{
    const int point = s.indexOf(QLatin1Char('.'));
    QString digits = point < 0 ? s : s.left(point) + s.mid(point + 1);
    int fractionDigits = point < 0 ? 0 : static_cast<int>(s.size() - point - 1);
    while (fractionDigits > 0 && digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        --fractionDigits;
    }
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);

    if (digits.size() > 15 || fractionDigits > 15) // not from a field; approximate
        return pf::RoundHalfEven(s.toDouble() * factor);

    std::uint64_t number = 0;
    for (QChar c : digits)
        number = number * 10 + static_cast<std::uint64_t>(c.unicode() - '0');
    std::uint64_t denominator = 1;
    for (int i = 0; i < fractionDigits; ++i)
        denominator *= 10;

    const std::uint64_t product = number * static_cast<std::uint64_t>(factor);
    std::uint64_t quotient = product / denominator;
    const std::uint64_t twice = 2 * (product % denominator);
    if (twice > denominator || (twice == denominator && quotient % 2 == 1))
        ++quotient;
    return ClampToCoord(quotient);
}

} // namespace

QString MeasureText(Coord value, int divisor, const QString& unit)
{
    QString text = QString::number(static_cast<double>(value) / divisor, 'f', 2);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + unit;
}

Coord ParseMeasure(const QString& text, int factor)
{
    const qsizetype n = text.size() - 3;
    QString s = QStringLiteral("0");
    bool point = false;
    for (qsizetype i = 0; i <= n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(',')) {
            if (!point) // the mask has one comma; a second one cannot be typed
                s += QLatin1Char('.');
            point = true;
        } else if (IsDigit(c)) {
            s += c;
        }
    }
    return ScaleDecimal(s, std::max(factor, 0));
}

QString LineWidthText(int value)
{
    if (value <= 0 || value >= 100)
        return {};
    const QString digits = QString::number(value);
    return value < 10 ? QStringLiteral("0") + digits : digits;
}

int ReadLineWidth(const QString& text)
{
    QString positions;
    for (QChar c : text)
        if (IsDigit(c) || c == QLatin1Char(' '))
            positions += c;
    while (positions.endsWith(QLatin1Char(' ')))
        positions.chop(1);
    if (positions.isEmpty())
        return 0;
    positions.replace(QLatin1Char(' '), QLatin1Char('0'));
    const int number = positions.left(4).toInt();
    return positions.size() == 1 ? number * 10 : number;
}

QString FontSizeText(int size)
{
    if (size <= 0)
        return {};
    return QString::number(std::min(size, 99));
}

int ReadFontSize(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (IsDigit(c))
            digits += c;
    return digits.left(4).toInt();
}
