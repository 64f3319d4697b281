#include "ByteWriter.h"

#include "Extended80.h"
#include "FieldLimits.h"
#include "persist/DocumentFile.h"
#include "model/Cp1252.h"

#include <algorithm>
#include <limits>

void ByteWriter::Int16(std::int16_t v)
{
    const auto u = static_cast<std::uint16_t>(v);
    Byte(static_cast<std::uint8_t>(u & 0xFF));
    Byte(static_cast<std::uint8_t>(u >> 8));
}

void ByteWriter::UInt32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        Byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::Coord16(pf::Coord v)
{
    constexpr pf::Coord lo = std::numeric_limits<std::int16_t>::min();
    constexpr pf::Coord hi = std::numeric_limits<std::int16_t>::max();
    Int16(static_cast<std::int16_t>(std::clamp(v, lo, hi)));
}

void ByteWriter::Count(qsizetype n)
{
    if (n > MaxCount)
        throw DocumentError(QStringLiteral("Eine Liste mit %1 Einträgen lässt sich nicht speichern; "
                                           "höchstens %2 sind möglich.")
                                .arg(n)
                                .arg(MaxCount));
    Int16(static_cast<std::int16_t>(n));
}

void ByteWriter::CountedString(const QString& text)
{
    const QByteArray bytes = ToCp1252(text).left(MaxStringLength);
    Int16(static_cast<std::int16_t>(bytes.size()));
    buffer_.append(bytes);
}

void ByteWriter::StringList(const QStringList& list)
{
    Count(list.size());
    for (const QString& s : list)
        CountedString(s);
}

void ByteWriter::Font(const FontRec& font)
{
    const FontRecData d = FontRecToBytes(font);
    Bytes(d.data(), static_cast<qsizetype>(d.size()));
}

void ByteWriter::Extended(double v)
{
    const Extended80 e = EncodeExtended80(v);
    Bytes(e.data(), static_cast<qsizetype>(e.size()));
}
