#pragma once

// The integral of a function, or of the difference of two, over [a, b] as
// the area tools show it: the signed integral, the geometric area and their
// texts.

#include "engine/compiled_expression.h"
#include "engine/integration.h"

#include <string>

namespace zel {

// The integral of f - g (g absent: the x axis) from a to b, split where
// either function's pieces end.
IntegralResult integrateBetween(const CompiledExpression& f, const CompiledExpression* g, double a, double b);

// A computed value as the area tools write it: a result within 1e-13 of
// the area of 0 is 0 (sinx over [0, 2pi]); every number shown goes through
// here.
std::string integralNumberText(double value, double area);

// The same with the exact form in front where one is recognised:
// "π/2 ≈ 1.5707963267949", "9".
std::string integralExactText(double value, double area);

// What follows "∫[a,b] (f) dx" in an area's list line: "= 8/3" style
// (the signed integral), "发散", or "不存在".
std::string integralSummary(const IntegralResult& result);

// The lines the area page shows: the signed integral and the geometric
// area ("定积分 = 2", "面积 = 4"), or why there is no number.
std::string integralReport(const IntegralResult& result);

// What a divergent integral or one over a stretch without values says.
inline constexpr const char* kDivergentText = "发散";
inline constexpr const char* kNoValueText = "被积函数在积分区间内有无定义的部分，积分不存在";

}  // namespace zel
