/*
 * Checks the tools' typed boxes, turns their numbers into a distance, and returns either the
 * labelled result text or a refusal message. The distances use hypot, which keeps the squares from
 * overflowing. They are recomputed in long double only when a difference or the line's value is
 * not finite.
 */
#include "tools/distance_tools.h"

#include <cmath>

namespace zel {

double twoPointDistance(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    // For the points (0,0) and (3,4): dx = 3 and dy = 4, so hypot gives 5.
    if (std::isfinite(dx) && std::isfinite(dy)) return std::hypot(dx, dy);
    // A difference beyond the double range: the wider type holds it.
    const long double wideX = static_cast<long double>(x2) - x1;
    const long double wideY = static_cast<long double>(y2) - y1;
    return static_cast<double>(std::hypot(wideX, wideY));
}

double pointToLineDistance(double x, double y, double a, double b, double c)
{
    const double value = a * x + b * y + c;
    if (std::isfinite(value)) return std::fabs(value) / std::hypot(a, b);
    // Products beyond the double range: the wider type holds them.
    const long double wide = static_cast<long double>(a) * x + static_cast<long double>(b) * y + c;
    return static_cast<double>(std::fabs(wide) / std::hypot(static_cast<long double>(a), static_cast<long double>(b)));
}

std::string distanceText(double d)
{
    return std::string(kDistanceCaption) + " " + resultNumberText(d);
}

namespace {

DistanceAnswer answerFor(double d)
{
    // A distance that comes out infinite or NaN is refused as out of range instead of being shown.
    if (!std::isfinite(d)) return {{}, ToolMessage{kNumberErrorTitle, kOutOfRangeText}};
    return {distanceText(d), std::nullopt};
}

}  // namespace

DistanceAnswer solveTwoPoints(const TwoPointTexts& t)
{
    const CheckedBoxes boxes = checkBoxes({{t.x1, "x1 的值不正确"},
                                           {t.x2, "x2 的值不正确"},
                                           {t.y1, "y1 的值不正确"},
                                           {t.y2, "y2 的值不正确"}});
    if (boxes.refusal) return {{}, boxes.refusal};
    const auto& v = boxes.values;  // x1, x2, y1, y2
    // The values arrive in box order x1, x2, y1, y2, so they are reordered here into x1, y1, x2,
    // y2.
    return answerFor(twoPointDistance(v[0], v[2], v[1], v[3]));
}

DistanceAnswer solvePointToLine(const PointToLineTexts& t)
{
    const CheckedBoxes boxes = checkBoxes({{t.x, "点的 X 值不正确"},
                                           {t.y, "点的 Y 值不正确"},
                                           {t.a, "直线的 A 值不正确"},
                                           {t.b, "直线的 B 值不正确"},
                                           {t.c, "直线的 C 值不正确"}});
    if (boxes.refusal) return {{}, boxes.refusal};
    const auto& v = boxes.values;  // x, y, A, B, C
    // Checked before dividing, because hypot(0,0) is 0.
    if (v[2] == 0 && v[3] == 0) return {{}, ToolMessage{kNumberErrorTitle, kLineAbZeroText}};
    return answerFor(pointToLineDistance(v[0], v[1], v[2], v[3], v[4]));
}

}  // namespace zel
