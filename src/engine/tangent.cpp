#include "engine/tangent.h"

#include "core/exact_form.h"
#include "core/number_text.h"
#include "engine/compiled_expression.h"
#include "engine/derivative.h"
#include "engine/evaluators.h"
#include "engine/piecewise.h"
#include "engine/piecewise_derivative.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zel {

namespace {

// What the derivative does on one side of x0, approaching it.
struct Side {
    bool defined = false;     // f has values there, close to x0
    bool continuous = false;  // and they approach f(x0)
    bool unbounded = false;   // f' grows without bound
    std::optional<double> limit;  // f' settles to this
};

// The steps towards x0, from 1e-2 to 1e-9 of the scale of x0.
constexpr int kSteps = 8;

Side sideOf(const CompiledExpression& f, const CompiledExpression& d, double x0, double y0, int direction)
{
    Side side;
    const double scale = std::max(1.0, std::fabs(x0));
    double values[kSteps];
    double fs[kSteps];
    for (int k = 0; k < kSteps; ++k) {
        const double x = x0 + direction * scale * std::pow(10.0, -2 - k);
        fs[k] = f.evaluate(x);
        values[k] = d.evaluate(x);
    }
    // Defined when the points closest to x0 have values.
    side.defined = std::isfinite(fs[kSteps - 1]) && std::isfinite(fs[kSteps - 2]) && std::isfinite(fs[kSteps - 3]);
    if (!side.defined) return side;
    // Continuous when the values close in on f(x0): near it, and much nearer
    // at the last step than at the first (a jump stays as far).
    const double tiny = 1e-12 * (1 + std::fabs(y0));
    const double first = std::fabs(fs[0] - y0), last = std::fabs(fs[kSteps - 1] - y0);
    side.continuous = last <= tiny || (last <= 1e-2 * (1 + std::fabs(y0)) && last <= 0.1 * first);
    const double final = values[kSteps - 1], previous = values[kSteps - 2], third = values[kSteps - 3];
    if (!std::isfinite(final) || !std::isfinite(previous) || !std::isfinite(third)) {
        // f'' of an unbounded derivative can overflow only there; a derivative
        // without values beside x0 tells nothing.
        return side;
    }
    // Unbounded: large and growing in size at every step, in one sign (a
    // derivative like x^(-1/3) grows by 10^(1/3) a step).
    const bool growing = std::fabs(final) > 100 && std::fabs(final) > 1.5 * std::fabs(previous) &&
                         std::fabs(previous) > 1.5 * std::fabs(third) && (final > 0) == (previous > 0);
    if (growing) {
        side.unbounded = true;
        return side;
    }
    // Settled when the last steps change it little and less and less; a
    // limit read from steps down to 1e-9 (a derivative like sqr x settles
    // slowly) is good to about 1e-4: smaller slopes are 0.
    const double change = std::fabs(final - previous);
    if (change <= 1e-3 * (1 + std::fabs(final)) && change <= std::fabs(previous - third) + 1e-12)
        side.limit = std::fabs(final) < 1e-4 ? 0.0 : std::stod(formatNumber(final, 7));
    return side;
}

std::string at(double x0) { return "x = " + tangentNumberText(x0); }

TangentLine line(TangentLine t, double slope)
{
    t.kind = TangentLine::Kind::Line;
    t.slope = std::fabs(slope) < 1e-13 ? 0 : slope;
    t.intercept = t.y0 - t.slope * t.x0;
    if (std::fabs(t.intercept) < 1e-13 * (1 + std::fabs(t.y0))) t.intercept = 0;
    t.equation = lineEquation(t.slope, t.intercept);
    return t;
}

TangentLine vertical(TangentLine t)
{
    t.kind = TangentLine::Kind::Vertical;
    t.equation = at(t.x0);
    return t;
}

TangentLine none(TangentLine t, TangentLine::Kind kind, std::string message)
{
    t.kind = kind;
    t.message = std::move(message);
    return t;
}

}  // namespace

std::string tangentNumberText(double v)
{
    if (v == 0) return "0";
    const std::string t = formatNumber(std::stod(formatNumber(v, 12)));
    if (t == "-0") return "0";
    // A short decimal stays as it is (0.25, -3); a longer one is shown in
    // its exact form where it has one (1/12, √3/2, π/6).
    std::size_t digits = 0;
    for (char c : t) digits += c >= '0' && c <= '9' ? 1 : 0;
    if (digits <= 6 && t.find('E') == std::string::npos) return t;
    if (const std::optional<std::string> exact = exactForm(v)) return *exact;
    return t;
}

std::string lineEquation(double slope, double intercept)
{
    const std::string k = tangentNumberText(slope), b = tangentNumberText(intercept);
    std::string text = "y = ";
    if (k == "0") return text + b;
    // A coefficient of more than one part is bracketed: (1/12)x, (π/3)x.
    const bool simple = k.find_first_of("/ ") == std::string::npos && k.find("√") == std::string::npos &&
                        k.find("π") == std::string::npos && k.find("ln") == std::string::npos && k.find('e') == std::string::npos;
    if (k == "1") text += "x";
    else if (k == "-1") text += "-x";
    else if (simple) text += k + "x";
    else if (k.front() == '-') text += "-(" + k.substr(1) + ")x";
    else text += "(" + k + ")x";
    if (b == "0") return text;
    if (b.front() == '-') return text + " - " + b.substr(1);
    return text + " + " + b;
}

TangentLine tangentAt(const ExprTree& function, double x0)
{
    TangentLine t;
    t.x0 = x0;
    const EvalOutcome value = evaluateChecked(function, x0);
    if (value.status != EvalOutcome::Status::Value)
        return none(t, TangentLine::Kind::NoValue, "函数在 " + at(x0) + " 处没有定义，没有切线");
    t.y0 = value.value;
    // A piecewise function: the derivative of the whole definition has a
    // value at a boundary only where it is differentiable there; where that
    // cannot be taken, the pieces' derivatives tell the one-sided limits.
    std::optional<ExprTree> derivative;
    bool valueAtX0 = true;
    if (isPiecewise(function)) {
        derivative = piecewiseDerivativeOf(function);
        if (!derivative) {
            derivative = piecesDifferentiated(function);
            valueAtX0 = false;
        }
    } else {
        derivative = derivativeOf(function);
    }
    if (!derivative) return none(t, TangentLine::Kind::Unknown, "导数的式子太长，无法确定切线");
    const CompiledExpression f = CompiledExpression::fromTree(function);
    const CompiledExpression d = CompiledExpression::fromTree(*derivative);
    const Side left = sideOf(f, d, x0, t.y0, -1), right = sideOf(f, d, x0, t.y0, +1);
    if ((left.defined && !left.continuous) || (right.defined && !right.continuous))
        return none(t, TangentLine::Kind::NotContinuous, "函数在 " + at(x0) + " 处不连续，没有切线");
    const EvalOutcome slope = evaluateChecked(*derivative, x0);
    if (valueAtX0 && slope.status == EvalOutcome::Status::Value) return line(t, slope.value);

    // No value of the derivative at x0 itself: its limits on both sides.
    if (!left.defined && !right.defined)
        return none(t, TangentLine::Kind::Unknown, "函数在 " + at(x0) + " 附近没有定义，无法确定切线");
    if (left.unbounded || right.unbounded) {
        const bool bothSides = left.defined && right.defined;
        if (!bothSides || (left.unbounded && right.unbounded)) return vertical(t);
        return none(t, TangentLine::Kind::Corner, "函数在 " + at(x0) + " 处一侧导数趋于无穷、另一侧不是，没有切线");
    }
    if (left.defined && right.defined && left.limit && right.limit) {
        const double l = *left.limit, r = *right.limit;
        if (std::fabs(l - r) <= 1e-6 * (1 + std::max(std::fabs(l), std::fabs(r)))) return line(t, (l + r) / 2);
        return none(t, TangentLine::Kind::Corner,
                    "函数在 " + at(x0) + " 处左导数为 " + tangentNumberText(l) + "，右导数为 " + tangentNumberText(r) +
                        "，两者不相等（图像在这里是尖角），没有切线");
    }
    if ((left.defined != right.defined) && (left.limit || right.limit))
        return none(t, TangentLine::Kind::OneSided,
                    "函数只在 " + at(x0) + " 的" + (left.defined ? "左" : "右") + "侧有定义，这里没有导数，不作切线");
    return none(t, TangentLine::Kind::Unknown, "函数在 " + at(x0) + " 处的导数无法确定，无法作切线");
}

}  // namespace zel
