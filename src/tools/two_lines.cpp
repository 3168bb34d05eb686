/*
 * Computes the intersection and angle texts of the two-lines tool. solveTwoLines checks the six
 * boxes in A1, A2, B1, B2, C1, C2 order, regroups them per line, refuses a line with A and B both
 * zero, and refuses when either text overflows.
 */
#include "tools/two_lines.h"

#include <cmath>

#include "core/number_text.h"

namespace zel {

double roundToThousandths(double numerator, double d)
{
    // The thousandfold may exceed the double range where the coordinate does
    // not; the wider type holds it.
    const double thousandfold = static_cast<double>(static_cast<long double>(numerator) * 1000 / d);
    if (!std::isfinite(thousandfold)) return thousandfold;
    // Half to even at the thousandth: a thousandfold of 1234.5 rounds to 1234, giving 1.234.
    return roundHalfEven(thousandfold) / 1000;
}

std::optional<std::string> intersectionText(const TwoLines& l)
{
    const std::string caption = std::string(kIntersectionCaption) + " ";
    // Cramer's rule with d = A1·B2 - A2·B1; x + y = 0 and x + y + 1 = 0 give d = 0, parallel.
    const double d = l.a1 * l.b2 - l.a2 * l.b1;
    if (d == 0) return caption + "无交点(平行)";
    const double x = roundToThousandths(l.b1 * l.c2 - l.b2 * l.c1, d);
    const double y = roundToThousandths(l.a2 * l.c1 - l.a1 * l.c2, d);
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return caption + "(" + resultNumberText(x) + "," + resultNumberText(y) + ")";
}

std::optional<std::string> angleText(const TwoLines& l)
{
    const std::string caption = std::string(kAngleCaption) + " ";
    // A1 = B2 = 0 or A2 = B1 = 0 makes one line horizontal and the other vertical, so they are
    // perpendicular before any slope is needed.
    if ((l.a1 == 0 && l.b2 == 0) || (l.a2 == 0 && l.b1 == 0)) return caption + "pi/2";
    if (l.b1 == 0) return caption + "直线 1 斜率不存在";
    if (l.b2 == 0) return caption + "直线 2 斜率不存在";
    // 1 + k1·k2 = 0: perpendicular, also when neither line is parallel to
    // an axis.
    const double denominator = (l.a1 / l.b1) * (l.a2 / l.b2) + 1;
    if (denominator == 0 || l.a1 * l.a2 + l.b1 * l.b2 == 0) return caption + "pi/2";
    // With k = -A/B this is (k2 - k1)/(1 + k1·k2); k1 = 0, k2 = 1 gives t = 1 and 'arctg 1', and a
    // negative t shows as pi-arctg |t|.
    const double t = (-l.a2 / l.b2 + l.a1 / l.b1) / denominator;
    if (!std::isfinite(t)) return std::nullopt;
    if (t == 0) return caption + "0(平行)";
    if (t > 0) return caption + "arctg " + resultNumberText(t);
    return caption + "pi-arctg " + resultNumberText(-t);
}

TwoLinesAnswer solveTwoLines(const TwoLinesTexts& t)
{
    const CheckedBoxes boxes = checkBoxes({{t.a1, "请输入直线 1 正确的 A1 的值"},
                                           {t.a2, "请输入直线 2 正确的 A2 的值"},
                                           {t.b1, "请输入直线 1 正确的 B1 的值"},
                                           {t.b2, "请输入直线 2 正确的 B2 的值"},
                                           {t.c1, "请输入直线 1 正确的 C1 的值"},
                                           {t.c2, "请输入直线 2 正确的 C2 的值"}});
    if (boxes.refusal) return {{}, {}, boxes.refusal};
    const auto& v = boxes.values;  // A1, A2, B1, B2, C1, C2
    // The boxes come in column order, but each line takes its own A, B, C, hence the index
    // shuffle.
    const TwoLines lines{v[0], v[2], v[4], v[1], v[3], v[5]};
    if (lines.a1 == 0 && lines.b1 == 0) return {{}, {}, ToolMessage{kNumberErrorTitle, "A1,B1 不能同时为0"}};
    if (lines.a2 == 0 && lines.b2 == 0) return {{}, {}, ToolMessage{kNumberErrorTitle, "A2,B2 不能同时为0"}};
    const std::optional<std::string> intersection = intersectionText(lines);
    const std::optional<std::string> angle = angleText(lines);
    if (!intersection || !angle) return {{}, {}, ToolMessage{kNumberErrorTitle, kOutOfRangeText}};
    return {*intersection, *angle, std::nullopt};
}

}  // namespace zel
