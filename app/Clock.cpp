#include "Clock.h"

QString ClockText(const QTime& time)
{
    return QStringLiteral("%1 : %2").arg(time.hour()).arg(time.minute(), 2, 10, QLatin1Char('0'));
}
