// The derivative of a whole piecewise definition, '({x^2, x<0; 2x, x>=0})'':
// its values against central differences away from the boundaries, its
// value (or none) at each boundary, the second derivative, what the
// explanation line shows and what is refused.

#include "engine/compiled_expression.h"
#include "engine/evaluators.h"
#include "engine/expression_tree.h"
#include "engine/normaliser.h"
#include "engine/piecewise_derivative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace zel {
namespace {

CompiledExpression compiledPiecewise(const std::string& typed)
{
    const NormalisedFunction n = normaliseExpression(typed, 1.0f);
    EXPECT_TRUE(n.accepted) << typed << ": " << refusalText(n.refusal);
    const std::optional<CompiledExpression> c = CompiledExpression::compile(n.expression);
    EXPECT_TRUE(c.has_value()) << n.expression;
    return c ? *c : CompiledExpression();
}

// The slope of f at x by Richardson-extrapolated central differences.
double slopeOf(const CompiledExpression& f, double x)
{
    const double h = 1e-3 * std::max(1.0, std::fabs(x));
    const auto d = [&](double step) { return (f.evaluate(x + step) - f.evaluate(x - step)) / (2 * step); };
    return (4 * d(h / 2) - d(h)) / 3;
}

struct AwayCase {
    const char* function;  // the definition, without parentheses and prime
    std::vector<double> points;
};

TEST(PiecewiseDerivativeTest, matchesCentralDifferencesAwayFromTheBoundaries)
{
    const std::vector<AwayCase> cases = {
        {"{x^2, x<0; 2x, x>=0}", {-3, -0.5, 0.5, 4}},
        {"{x+1, x<0; x^2, x>=0}", {-2, 0.3, 1.7}},
        {"{sinx, x<pi; x-pi, x>=pi}", {1, 2.5, 4}},
        {"{1/x, x<=-1; x^3, -1<x<1; lnx, x>=1}", {-3, -0.5, 0.2, 2.5}},
        {"{2^x, x<=0; lnx/ln2+1, x>0}", {-1.5, 0.5, 3}},
        {"{abs(x-5), x>=3; -x, x<3}", {0, 4, 6}},
    };
    for (const AwayCase& c : cases) {
        const CompiledExpression f = compiledPiecewise(c.function);
        const CompiledExpression d = compiledPiecewise(std::string("(") + c.function + ")'");
        for (double x : c.points) EXPECT_NEAR(d.evaluate(x), slopeOf(f, x), 1e-7) << c.function << " at " << x;
    }
}

struct BoundaryCase {
    const char* typed;
    double x;
    std::optional<double> expected;  // none: no derivative there
};

TEST(PiecewiseDerivativeTest, valueAtABoundaryOnlyWhereDifferentiable)
{
    const double pi = std::numbers::pi;
    const std::vector<BoundaryCase> cases = {
        // Continuous and smooth: the common slope, from whichever side owns the point.
        {"({x^2, x<1; 2x-1, x>=1})'", 1, 2},
        {"({x^2, x<=1; 2x-1, x>1})'", 1, 2},
        {"({sinx, x<pi; pi-x, x>=pi})'", pi, -1},
        {"({x^3, x<0; 0, x>=0})'", 0, 0},
        // A corner: continuous, the one-sided slopes differ.
        {"({-x, x<0; x, x>=0})'", 0, std::nullopt},
        {"({x^2, x<0; 2x, x>=0})'", 0, std::nullopt},
        // A jump, even with equal slopes on both sides.
        {"({x+1, x<0; x, x>=0})'", 0, std::nullopt},
        {"({x^2, x<1; x^2+1, x>=1})'", 1, std::nullopt},
        // A hole: the function has no value at the boundary.
        {"({x, x<0; x, x>0})'", 0, std::nullopt},
        // An end of the domain.
        {"({x^2, 0<=x<=2})'", 0, std::nullopt},
        {"({x^2, 0<=x<=2})'", 2, std::nullopt},
        {"({x^2, 0<=x<=2})'", 1, 2},
        // A single point of another value is a removable jump.
        {"({x, x<0; 5, x<=0; x, x>0})'", 0, std::nullopt},
        // The same value at a point given by a piece of its own: smooth.
        {"({x, x<0; 0, x<=0; x, x>0})'", 0, 1},
        // The earlier piece wins where conditions overlap.
        {"({x, x<0; x^2, x<5})'", 3, 6},
        {"({x, x<0; x^2, x<5})'", 0, std::nullopt},
        {"({x, x<0; x^2, x<5})'", 5, std::nullopt},
        // A piece whose slope has no limit at the boundary.
        {"({sqr(x), x>=0; -x^2, x<0})'", 0, std::nullopt},
        // Written the other way round: a constant on the left.
        {"({x^2, 1>x; 2x-1, 1<=x})'", 1, 2},
    };
    for (const BoundaryCase& c : cases) {
        const double v = compiledPiecewise(c.typed).evaluate(c.x);
        if (c.expected) EXPECT_NEAR(v, *c.expected, 1e-12) << c.typed << " at " << c.x;
        else EXPECT_FALSE(std::isfinite(v)) << c.typed << " at " << c.x << " gives " << v;
    }
}

TEST(PiecewiseDerivativeTest, secondDerivative)
{
    const std::vector<BoundaryCase> cases = {
        {"({x^2, x<1; 2x-1, x>=1})''", 0, 2},
        {"({x^2, x<1; 2x-1, x>=1})''", 3, 0},
        // f' is continuous at 1 but has a corner: no second derivative.
        {"({x^2, x<1; 2x-1, x>=1})''", 1, std::nullopt},
        // Smooth to second order: x^3 and x^3 + (x-1)^3 at 1.
        {"({x^3, x<1; x^3+(x-1)^3, x>=1})''", 1, 6},
        // No first derivative at 0, so no second one either.
        {"({x^2, x<0; 2x, x>=0})''", 0, std::nullopt},
        {"({x^2, x<0; 2x, x>=0})″", -1, 2},
        // The derivative of a primed group, as for any group.
        {"(({x^2, x<1; 2x-1, x>=1})')'", 0, 2},
        {"(({x^2, x<1; 2x-1, x>=1})')'", 1, std::nullopt},
        {"((({x^3, x<0; x^2, x>=0})')')'", -1, 6},
    };
    for (const BoundaryCase& c : cases) {
        const double v = compiledPiecewise(c.typed).evaluate(c.x);
        if (c.expected) EXPECT_NEAR(v, *c.expected, 1e-12) << c.typed << " at " << c.x;
        else EXPECT_FALSE(std::isfinite(v)) << c.typed << " at " << c.x << " gives " << v;
    }
}

// The checked evaluation of the parsed tree agrees with the compiled one.
TEST(PiecewiseDerivativeTest, checkedAndCompiledAgree)
{
    const NormalisedFunction n = normaliseExpression("({x^2, x<1; 2x-1, x>=1})'", 1.0f);
    ASSERT_TRUE(n.accepted);
    const ExprTree tree = *parseExpression(n.expression, ParseOptions{true, true});
    const CompiledExpression c = *CompiledExpression::compile(n.expression);
    for (double x : {-2.0, 0.0, 1.0, 1.5}) {
        const EvalOutcome checked = evaluateChecked(tree, x);
        ASSERT_EQ(checked.status, EvalOutcome::Status::Value) << x;
        EXPECT_DOUBLE_EQ(checked.value, c.evaluate(x)) << x;
    }
}

TEST(PiecewiseDerivativeTest, explanationShowsThePiecesDerivatives)
{
    struct Shown {
        const char* typed;
        const char* derived;
    };
    for (const Shown& s : {Shown{"({x^2, x<0; 2x, x>=0})'", "{2*x, x<0; 2, x>0}"},
                           Shown{"({x^2, x<1; 2x-1, x>=1})'", "{2*x, x<1; 2, x>=1}"},
                           Shown{"({x^3, x<-1; x, -1<=x<pi; sinx, x>=pi})'", "{3*x^2, x<-1; 1, -1<x<pi; cosx, x>pi}"},
                           Shown{"( {x^2, x<1; 2x-1, x>=1} ) ''", "{2, x<1; 0, x>1}"},
                           Shown{"({lnx, x>1; x-1, x<=1})'", "{1, x<=1; 1/x (x>0), x>1}"},
                           Shown{"( ({x^2, x<1; 2x-1, x>=1})' )'", "{2, x<1; 0, x>1}"}}) {
        const NormalisedFunction n = normaliseExpression(s.typed, 1.0f);
        ASSERT_TRUE(n.accepted) << s.typed << ": " << refusalText(n.refusal);
        EXPECT_EQ(n.derived, s.derived) << s.typed;
    }
    // Without a prime the definition in parentheses is itself.
    const NormalisedFunction plainGroup = normaliseExpression("({x^2, x<0; 2x, x>=0})", 1.0f);
    ASSERT_TRUE(plainGroup.accepted);
    EXPECT_EQ(plainGroup.derived, "");
    EXPECT_DOUBLE_EQ(compiledPiecewise("({x^2, x<0; 2x, x>=0})").evaluate(-3), 9);
}

TEST(PiecewiseDerivativeTest, conditionsOtherThanXAgainstANumberAreRefused)
{
    for (const char* typed : {"({x, 2x<1; 1, x>=1})'", "({x, x^2<1; 0, x>=1})'", "({x, x<x+1})'",
                              "({1, 0<=x<=0})'"}) {
        const NormalisedFunction n = normaliseExpression(typed, 1.0f);
        EXPECT_FALSE(n.accepted) << typed;
        EXPECT_EQ(n.refusal.reason, RefusalReason::PiecewiseDerivativeCondition) << typed;
        EXPECT_NE(refusalText(n.refusal).find("分段函数求导"), std::string::npos);
    }
    // The definition itself stays a function.
    EXPECT_TRUE(normaliseExpression("{x, 2x<1; 1, x>=1}", 1.0f).accepted);
    // A piece refused in itself is refused as it is without the prime.
    EXPECT_EQ(normaliseExpression("({x^2, x<0; 2x+, x>=0})'", 1.0f).refusal.reason,
              normaliseExpression("{x^2, x<0; 2x+, x>=0}", 1.0f).refusal.reason);
    EXPECT_FALSE(normaliseExpression("({x^2, x<0; 2x, x>=0}'", 1.0f).accepted);
}

// The tree-level entry: the derivative tree is itself piecewise and its
// pieces run along the axis.
TEST(PiecewiseDerivativeTest, treeOfTheDerivative)
{
    const ExprTree tree = *parseExpression("{xx^2,xx<0;2*xx,xx>=0}", ParseOptions{true, true});
    PiecewiseDerivativeFault fault = PiecewiseDerivativeFault::Condition;
    const std::optional<ExprTree> d = piecewiseDerivativeOf(tree, &fault);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(fault, PiecewiseDerivativeFault::None);
    EXPECT_EQ(piecewiseDisplay(*d), "{2*x, x<0; 2, x>0}");
    const ExprTree notPiecewise = *parseExpression("xx^2", ParseOptions{true, true});
    EXPECT_FALSE(piecewiseDerivativeOf(notPiecewise).has_value());
}

}  // namespace
}  // namespace zel
