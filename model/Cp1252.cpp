#include "Cp1252.h"

#include <array>

namespace {

// 0x80 to 0x9F differ from Latin-1; 0 marks the five unassigned codes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000, // 88-8F
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178, // 98-9F
};

char16_t Decode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t u = kHigh[b - 0x80];
        return u != 0 ? u : char16_t(b); // unassigned: keep the byte as a C1 control
    }
    return char16_t(b);
}

bool Encode(char16_t u, char& out)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        out = char(u);
        return true;
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
            out = char(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

QString KeepableInCp1252(const QString& text, QString* lost)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    char b;
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate();
        if (!pair && Encode(c.unicode(), b)) {
            out.append(c);
            continue;
        }
        out.append(QLatin1Char('?'));
        const QString character = pair ? composed.mid(i, 2) : QString(c);
        if (lost && !lost->contains(character))
            lost->append(character);
        if (pair)
            ++i;
    }
    return out;
}

QByteArray ToCp1252(const QString& text)
{
    const QString keepable = KeepableInCp1252(text);
    QByteArray out;
    out.reserve(keepable.size());
    for (QChar c : keepable) {
        char b = '?';
        Encode(c.unicode(), b);
        out.append(b);
    }
    return out;
}

QString FromCp1252(const char* bytes, qsizetype length)
{
    QString out;
    out.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        out.append(QChar(Decode(static_cast<unsigned char>(bytes[i]))));
    return out;
}

bool IsCp1252(const QString& text)
{
    QString lost;
    KeepableInCp1252(text, &lost);
    return lost.isEmpty();
}
