#include "ByteReader.h"

#include "Extended80.h"
#include "FieldLimits.h"
#include "persist/DocumentFile.h"
#include "model/Cp1252.h"

ByteReader::ByteReader(const QByteArray& data, qsizetype position)
    : data_(reinterpret_cast<const std::uint8_t*>(data.constData()))
    , size_(data.size())
    , pos_(position < 0 ? 0 : (position > data.size() ? data.size() : position))
{
}

const std::uint8_t* ByteReader::Take(qsizetype n)
{
    if (n < 0 || n > Remaining())
        throw DocumentError(QStringLiteral("Lesen nach Dateiende (EOF)"), DocumentError::Reason::EndOfFile);
    const std::uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
}

std::uint8_t ByteReader::Byte() { return *Take(1); }

std::int16_t ByteReader::Int16()
{
    const std::uint8_t* p = Take(2);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

std::int16_t ByteReader::PeekInt16()
{
    const std::int16_t v = Int16();
    pos_ -= 2;
    return v;
}

std::uint32_t ByteReader::UInt32()
{
    const std::uint8_t* p = Take(4);
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

int ByteReader::Count(qsizetype minBytesEach)
{
    const int n = Int16();
    if (n < 0 || n > Remaining() / minBytesEach)
        throw DocumentError(QStringLiteral("Die Anzahl %1 an Position %2 passt nicht in den Rest der Daten.")
                                .arg(n)
                                .arg(pos_ - 2),
                            DocumentError::Reason::BadCount);
    return n;
}

QString ByteReader::CountedString()
{
    const int n = Int16();
    if (n < 0 || n > MaxStringLength)
        throw DocumentError(QStringLiteral("Die Zeichenkette an Position %1 hat die Länge %2; "
                                           "erlaubt sind 0 bis 255 Zeichen.")
                                .arg(pos_ - 2)
                                .arg(n),
                            DocumentError::Reason::LongString);
    const std::uint8_t* p = Take(n);
    return FromCp1252(reinterpret_cast<const char*>(p), n);
}

QStringList ByteReader::StringList()
{
    const int n = Count(2); // each string is at least its length
    QStringList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.append(CountedString());
    return list;
}

FontRec ByteReader::Font() { return FontRecFromBytes(Take(FontRecBytes)); }

double ByteReader::Extended() { return DecodeExtended80(Take(10)); }

void CheckNestingDepth(int depth, int limit)
{
    if (depth > limit)
        throw DocumentError(QStringLiteral("Die Elemente sind tiefer als %1 Ebenen ineinander geschachtelt.")
                                .arg(limit),
                            DocumentError::Reason::TooDeep);
}
