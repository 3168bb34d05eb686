#pragma once

// The mathematics of the two distance tools: the distance between two
// points and from a point to the line A·X + B·Y + C = 0.

#include <optional>
#include <string>

#include "tools/number_boxes.h"

namespace zel {

// The texts of the boxes, as typed.
struct TwoPointTexts {
    std::string x1 = "0", y1 = "0", x2 = "0", y2 = "0";
};
struct PointToLineTexts {
    std::string x = "0", y = "0", a = "1", b = "1", c = "0";
};

// The result label's text ("距离= " and the distance), or a refusal; the
// label keeps its text after a refusal.
struct DistanceAnswer {
    std::string result;
    std::optional<ToolMessage> refusal;
};

inline constexpr const char* kDistanceCaption = "距离=";
inline constexpr const char* kLineAbZeroText = "A,B 不能同时为0";

// The boxes are checked x1, x2, y1, y2 (both x before both y).
DistanceAnswer solveTwoPoints(const TwoPointTexts& texts);
// The boxes are checked x, y, A, B, C; A = B = 0 is no line.
DistanceAnswer solvePointToLine(const PointToLineTexts& texts);

// The distances, computed without overflow in the intermediate squares and
// products; a distance beyond the double range is infinite.
double twoPointDistance(double x1, double y1, double x2, double y2);
double pointToLineDistance(double x, double y, double a, double b, double c);

// "距离= " and the distance in the general number format.
std::string distanceText(double d);

}  // namespace zel
