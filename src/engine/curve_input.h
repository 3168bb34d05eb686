#pragma once

// What one line of the function editor's expression box reads as, beside
// today's y = f(x): an equation in x and y (an implicit curve), x = ...;
// y = ... in t (a parametric curve), r = ... in θ (a polar curve), or
// inequalities in x and y joined by ";" (the region where all hold).

#include "engine/compiled_expression.h"
#include "engine/expression_tree.h"
#include "engine/plane_expression.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

enum class CurveKind { Function, Implicit, Parametric, Polar, Region };

// The name the explanation line gives a kind: "函数", "隐函数曲线", "参数方程",
// "极坐标方程", "不等式区域".
std::string curveKindName(CurveKind kind);

enum class Relation { Less, LessEqual, Greater, GreaterEqual };
std::string relationText(Relation r);  // "<", "≤", ">", "≥"
bool isStrict(Relation r);

// One side of an equation or inequality in x and y as the normaliser read
// it: the evaluator text (y as its stand-in number), its parse and the
// reading shown to the user ("2*x+y").
struct PlaneSide {
    std::string evaluatorText;
    ExprTree tree;
    std::string display;
};

// left relation right.
struct PlaneCondition {
    PlaneSide left;
    PlaneSide right;
    Relation relation = Relation::LessEqual;
    // left - right, compiled; the condition holds where its sign says so.
    PlaneExpression difference;
    bool holdsAt(double x, double y) const;
    std::string display() const;
};

struct CurveReading {
    // The text reads as one of the kinds; otherwise `problem` says why not.
    bool ok = false;
    std::string problem;
    CurveKind kind = CurveKind::Function;
    // Function: the text of f(x) for today's normaliser (a leading "y="
    // taken off).
    std::string functionText;
    // Implicit: the equation left = right; its difference is zero on the
    // curve.
    PlaneSide left;
    PlaneSide right;
    PlaneExpression equation;
    // Parametric: x(t) and y(t); polar: r(θ) in `first`. The evaluator
    // texts are in the one-variable notation (t written "xx").
    std::string firstText, secondText;
    std::string firstDisplay, secondDisplay;
    CompiledExpression first, second;
    // A range typed in the text ("0<=t<=pi"), as its two texts and values.
    bool rangeTyped = false;
    std::string t0Text, t1Text;
    double t0 = 0, t1 = 0;
    // Region: every condition.
    std::vector<PlaneCondition> conditions;

    // "隐函数曲线：x^2+y^2=1", "参数方程：x=cos(t)，y=sin(t)（0≤t≤2π）" …
    std::string explanation() const;
};

// True when the typed text is written in one of the new forms: it holds
// "=", "<", ">", "≤", "≥" or ";" (a bare f(x) holds none of them) and is
// not a piecewise definition ('{x^2, x<0; x, x>=0}', '({…})\'').
bool looksLikeCurveInput(std::string_view typed);

// Reads a typed text (any case; full-width signs, θ, ≤ and ≥ allowed). A
// text that is a bare f(x) or y = f(x) reads as Function; the caller hands
// `functionText` to today's normaliser. `a` is the user constant.
CurveReading readCurve(std::string_view typed, float a);

// One expression in x and y on its own (the right side of an objective
// "z=2x+3y"); no value, with the reason in `problem`, when it does not read.
std::optional<PlaneSide> readPlaneExpression(std::string_view typed, float a, std::string* problem = nullptr);

// The default parameter range of parametric and polar curves: 0 to 2π.
inline constexpr double kTwoPi = 6.28318530717958647692;

}  // namespace zel
