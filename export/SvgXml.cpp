#include "SvgXml.h"

#include <QXmlStreamReader>

QString XmlEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += c; break;
        }
    }
    return out;
}

void DropDisallowedControls(QByteArray& xml)
{
    const auto disallowed = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r';
    };
    xml.removeIf(disallowed);
}

QString XmlWellFormednessError(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return {};
    return QStringLiteral("Zeile %1, Spalte %2: %3")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

void FaceNameEscapingSurface::setFont(const pf::FontRequest& font)
{
    font_ = font;
    pf::FontRequest escaped = font;
    escaped.faceName = XmlEscaped(font.faceName);
    target_.setFont(escaped);
}
