#pragma once

// The mathematics of the two-lines tool: the lines A1·X + B1·Y + C1 = 0 and
// A2·X + B2·Y + C2 = 0, their intersection and the angle from line 1 to
// line 2 as a textbook writes it.

#include <optional>
#include <string>

#include "tools/number_boxes.h"

namespace zel {

struct TwoLinesTexts {
    std::string a1 = "1", b1 = "1", c1 = "0";
    std::string a2 = "1", b2 = "1", c2 = "1";
};

struct TwoLines {
    double a1 = 0, b1 = 0, c1 = 0;
    double a2 = 0, b2 = 0, c2 = 0;
};

// The texts of the two result labels, or a refusal (the labels keep their
// texts).
struct TwoLinesAnswer {
    std::string intersection;
    std::string angle;
    std::optional<ToolMessage> refusal;
};

inline constexpr const char* kIntersectionCaption = "交点 ";
inline constexpr const char* kAngleCaption = "夹角 ";

// Checks A1, A2, B1, B2, C1, C2 in this order, refuses a line with A = B = 0,
// then gives both texts.
TwoLinesAnswer solveTwoLines(const TwoLinesTexts& texts);

// "交点  无交点(平行)" or "交点  (x,y)" with x and y rounded to three
// decimals; no value when a coordinate lies beyond the double range.
std::optional<std::string> intersectionText(const TwoLines& lines);

// The thousandfold of numerator ÷ d rounded half to even, divided by 1000;
// infinite when it lies beyond the double range.
double roundToThousandths(double numerator, double d);

// "夹角  pi/2", "夹角  直线 1 斜率不存在", "夹角  直线 2 斜率不存在",
// "夹角  0(平行)", "夹角  arctg t" or "夹角  pi-arctg |t|"; no value when
// t lies beyond the double range.
std::optional<std::string> angleText(const TwoLines& lines);

}  // namespace zel
