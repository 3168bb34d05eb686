/*
 * Turns a surface point in twips into the coordinates shown in the status bar.
 */
#include "view/pointer_readout.h"

#include <cmath>

#include "core/number_text.h"

namespace zel {

CoordinatePoint readoutPoint(double sx, double sy, double width, double height, double gridStep)
{
    // Measured from the surface centre, ignoring any origin shift; 1.239 units becomes
    // floor(123.9)/100 = 1.23.
    const double x = std::floor(100 * (sx - width / 2) / kTwipsPerCm / gridStep) / 100;
    const double y = std::floor(100 * (height / 2 - sy) / kTwipsPerCm / gridStep) / 100;
    // No "-0" for a point on an axis.
    return {x == 0 ? 0.0 : x, y == 0 ? 0.0 : y};
}

std::string pointerReadout(double sx, double sy, double width, double height, double gridStep)
{
    const CoordinatePoint p = readoutPoint(sx, sy, width, height, gridStep);
    return "鼠标当前位置坐标(" + formatNumber(p.x) + "," + formatNumber(p.y) + ")";
}

}  // namespace zel
