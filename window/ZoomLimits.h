#pragma once

// The zoom of a diagram window, in percent: what the zoom box accepts and
// the wheel and keys reach.
inline constexpr int MinZoomPercent = 10;
inline constexpr int MaxZoomPercent = 400;
