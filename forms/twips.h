#pragma once

#include <QRect>

namespace forms {

inline constexpr int kTwipsPerInch = 1440;

// The screen resolution the layouts are laid out for; the offscreen platform and most desktops report it.
inline constexpr double kDefaultDpi = 96.0;

// Twips to device-independent pixels, rounded to the nearest pixel (15 twips a pixel at 96 dpi).
int twipsToPixels(int twips, double dpi = kDefaultDpi);

// A control's rectangle: each edge is rounded on its own, so neighbours that touch in twips touch on screen.
QRect twipsRect(int left, int top, int width, int height, double dpi = kDefaultDpi);

} // namespace forms
