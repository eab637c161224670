/*
 * Converts twips to pixels, deriving a rectangle's size from its rounded edges.
 */
#include "twips.h"

#include <cmath>

namespace forms {

int twipsToPixels(int twips, double dpi)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

QRect twipsRect(int left, int top, int width, int height, double dpi)
{
    const int x = twipsToPixels(left, dpi);
    const int y = twipsToPixels(top, dpi);
    // QRect includes its bottom-right pixel, hence the -1: left 0 and width 150 at 96 dpi cover
    // pixels 0 to 9.
    return QRect(QPoint(x, y), QPoint(twipsToPixels(left + width, dpi) - 1, twipsToPixels(top + height, dpi) - 1));
}

} // namespace forms
