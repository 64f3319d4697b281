#pragma once

#include <QString>
#include <QTime>

// The clock at the right end of the status line ticks once a second.
inline constexpr int ClockIntervalMs = 1000;

// The time of day as the clock shows it: "9 : 05" (hour without a leading
// zero, minutes with two digits).
QString ClockText(const QTime& time);
