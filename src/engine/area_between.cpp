/*
 * Integrates f, or f − g, over [a, b] and turns the result into the texts of the area tools.
 * integrateBetween merges the piece boundaries of both functions, so the integrator splits at
 * every place where either definition changes. The text functions all use the result's geometric
 * area as their scale: a signed value no larger than 1e-13 times that area is written as 0. An
 * exact form is shown only when exactAndDecimal returns one in front of " ≈ ".
 */
#include "engine/area_between.h"

#include "core/exact_form.h"
#include "core/number_text.h"

#include <cmath>
#include <optional>
#include <vector>

namespace zel {

IntegralResult integrateBetween(const CompiledExpression& f, const CompiledExpression* g, double a, double b)
{
    // Boundaries are passed on as collected: they may repeat or lie outside [a, b].
    std::vector<double> breaks = f.pieceBoundaries();
    if (g) {
        const std::vector<double> more = g->pieceBoundaries();
        breaks.insert(breaks.end(), more.begin(), more.end());
    }
    // The lambda holds references to f and g, which is fine because integrate uses it before this
    // function returns; the difference has no value wherever either function has none.
    const RealFunction difference = [&f, g](double x) { return f.evaluate(x) - (g ? g->evaluate(x) : 0.0); };
    return integrate(difference, a, b, breaks);
}

std::string integralNumberText(double value, double area)
{
    // Example: sin x over [0, 2π] gives a value near 1e-16 with area 4; since 1e-16 ≤ 4e-13, the
    // value is shown as 0. With area 0 only a value of exactly 0 passes.
    if (std::abs(value) <= 1e-13 * area) value = 0;
    // Shown with the 15 digits of the program's numbers (and 0, not -0).
    return formatNumber(value == 0 ? 0.0 : value);
}

namespace {

// The exact form of a value where the analysis would show one beside its
// decimal (not for integers and short decimals such as 2.5).
std::optional<std::string> shownExactForm(double value, double area)
{
    // The same cutoff as integralNumberText, so a value that is shown as 0 never gets an exact
    // form in front.
    if (std::abs(value) <= 1e-13 * area) return std::nullopt;
    const std::string both = exactAndDecimal(value);
    const std::size_t approx = both.find(" ≈ ");
    // Without " ≈ ", exactAndDecimal returned a plain decimal, so there is no separate exact form.
    if (approx == std::string::npos) return std::nullopt;
    return both.substr(0, approx);
}

}  // namespace

std::string integralExactText(double value, double area)
{
    const std::optional<std::string> exact = shownExactForm(value, area);
    const std::string decimal = integralNumberText(value, area);
    return exact ? *exact + " ≈ " + decimal : decimal;
}

std::string integralSummary(const IntegralResult& result)
{
    switch (result.status) {
    case IntegralResult::Status::Value: {
        const std::optional<std::string> exact = shownExactForm(result.value, result.area);
        // The summary shows the exact form alone when there is one, without its decimal, which
        // keeps the list line short.
        return "= " + (exact ? *exact : integralNumberText(result.value, result.area));
    }
    case IntegralResult::Status::Divergent: return kDivergentText;
    case IntegralResult::Status::NoValue: break;
    }
    // NoValue falls through to the text for a missing value.
    return "不存在";
}

std::string integralReport(const IntegralResult& result)
{
    switch (result.status) {
    case IntegralResult::Status::Value:
        // The area is its own scale, so a tiny area is still shown rather than rounded to 0.
        return "定积分 = " + integralExactText(result.value, result.area) + "\n面积 = " +
               integralExactText(result.area, result.area);
    case IntegralResult::Status::Divergent:
        return std::string("定积分") + kDivergentText + "（在 x = " + formatNumber(result.singularAt) +
               " 附近无界），面积不存在";
    case IntegralResult::Status::NoValue: break;
    }
    return kNoValueText;
}

}  // namespace zel
