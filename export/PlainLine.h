#pragma once

#include <QString>

// The text with every control character (line breaks, tabs, DEL) as a space,
// so that it stays on one line of the written file.
inline QString ControlsAsSpaces(const QString& text)
{
    QString line = text;
    for (QChar& c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return line;
}
