#include "FontRec.h"

#include "Cp1252.h"

FontRecData FontRecToBytes(const FontRec& font)
{
    FontRecData d{};
    const QByteArray name = ToCp1252(font.Name.left(FontRec::MaxNameLength));
    d[0] = static_cast<std::uint8_t>(name.size());
    for (int i = 0; i < name.size(); ++i)
        d[1 + i] = static_cast<std::uint8_t>(name[i]);
    const auto size = static_cast<std::uint16_t>(font.Size);
    d[256] = static_cast<std::uint8_t>(size & 0xFF);
    d[257] = static_cast<std::uint8_t>(size >> 8);
    d[258] = font.Style;
    return d;
}

FontRec FontRecFromBytes(const std::uint8_t* data)
{
    FontRec f;
    f.Name = FromCp1252(reinterpret_cast<const char*>(data + 1), data[0]);
    f.Size = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[256] | (data[257] << 8)));
    f.Style = data[258] & 0x0F;
    return f;
}

FontRec DefaultFont(std::int16_t size, std::uint8_t style)
{
    return FontRec{QStringLiteral("Arial"), size, style};
}
