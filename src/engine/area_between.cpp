#include "engine/area_between.h"

#include "core/number_text.h"

#include <cmath>
#include <vector>

namespace zel {

IntegralResult integrateBetween(const CompiledExpression& f, const CompiledExpression* g, double a, double b)
{
    std::vector<double> breaks = f.pieceBoundaries();
    if (g) {
        const std::vector<double> more = g->pieceBoundaries();
        breaks.insert(breaks.end(), more.begin(), more.end());
    }
    const RealFunction difference = [&f, g](double x) { return f.evaluate(x) - (g ? g->evaluate(x) : 0.0); };
    return integrate(difference, a, b, breaks);
}

std::string integralNumberText(double value, double area)
{
    if (std::abs(value) <= 1e-13 * area) value = 0;
    // Shown with the 15 digits of the program's numbers (and 0, not -0).
    return formatNumber(value == 0 ? 0.0 : value);
}

std::string integralSummary(const IntegralResult& result)
{
    switch (result.status) {
    case IntegralResult::Status::Value: return "= " + integralNumberText(result.value, result.area);
    case IntegralResult::Status::Divergent: return kDivergentText;
    case IntegralResult::Status::NoValue: break;
    }
    return "不存在";
}

std::string integralReport(const IntegralResult& result)
{
    switch (result.status) {
    case IntegralResult::Status::Value:
        return "定积分 = " + integralNumberText(result.value, result.area) + "\n面积 = " +
               integralNumberText(result.area, result.area);
    case IntegralResult::Status::Divergent:
        return std::string("定积分") + kDivergentText + "（在 x = " + formatNumber(result.singularAt) +
               " 附近无界），面积不存在";
    case IntegralResult::Status::NoValue: break;
    }
    return kNoValueText;
}

}  // namespace zel
