#pragma once

#include "window/ZoomLimits.h"

#include <QString>
#include <QStringList>
#include <optional>

// The zoom box's text and its reading.

// The number in the zoom box's text: everything up to its last digit, leading
// blanks skipped, read as a decimal integer. Nothing when there is no digit or
// anything else than digits stands before the last digit (a letter between
// digits, a sign), or when the number does not fit.
std::optional<int> ParseZoomPercent(const QString& text);

// A percentage as the box shows it: "75 %".
QString ZoomBoxText(int percent);

// The error shown for a zoom outside MinZoomPercent..MaxZoomPercent.
QString ZoomRangeMessage();

// The entries below the percentages that fit the view: the sheet's width,
// the whole sheet, the diagram's frame.
QStringList ZoomFitEntries();
