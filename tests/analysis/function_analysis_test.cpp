// The analysis model on its own: what the command line cannot ask for (an
// item's own x range) and the pieces under it (the derivative, the period,
// the symmetry read from the tree).

#include "analysis/function_analysis.h"
#include "analysis/limits.h"
#include "analysis/tree_algebra.h"
#include "engine/compiled_expression.h"
#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zel;
using namespace zel::analysis;

namespace {

// The double nearest π; the expected periods, extrema and window ends below are written as
// multiples of it.
const double pi = std::acos(-1.0);

// Gives the text the analysis reads for a typed expression; a refused expression fails the test,
// but its text is still returned so the remaining cases run.
std::string evaluatorText(const char* typed)
{
    const NormalisedFunction n = normaliseExpression(typed, 0.0f);
    EXPECT_TRUE(n.accepted) << typed;
    return n.expression;
}

// The parse result is dereferenced as it comes, so every typed text passed here must parse; the
// tree then goes through withExactConstants before any test uses it.
ExprTree treeOf(const char* typed) { return withExactConstants(*parseExpression(evaluatorText(typed), {true, true})); }

}  // namespace

// The derivative's tree against a central difference of the function.
TEST(TreeAlgebra, DerivativeAgreesWithDifferences)
{
    // The three sample points keep each function inside its domain and off its poles and corners:
    // x^2+1, x+4 and 1-(x/2)^2 stay positive, sin and cos are nonzero, and abs(x-5) is far from
    // its corner at 5.
    const char* functions[] = {"x^3-3x", "sin(2x+1)", "tan(x)", "ln(x^2+1)", "sqr(x+3)", "e^(x/2)", "arctan(x)",
                               "arcsin(x/2)", "x/(x^2+1)", "abs(x-5)", "2^x", "cot(x)", "sec(x)*csc(x)", "log(x+4)"};
    for (const char* typed : functions) {
        const ExprTree tree = treeOf(typed);
        const CompiledExpression f = CompiledExpression::fromTree(tree);
        const CompiledExpression d = CompiledExpression::fromTree(derivative(tree));
        // A central difference with h = 1e-6 errs by about h² times the third derivative plus
        // rounding of about 1e-16/h, near 1e-10, so a tolerance of 1e-6 scaled by 1+|slope| covers
        // both.
        for (double x : {-0.7, 0.3, 1.1}) {
            const double h = 1e-6;
            const double numeric = (f.evaluate(x + h) - f.evaluate(x - h)) / (2 * h);
            EXPECT_NEAR(d.evaluate(x), numeric, 1e-6 * (1 + std::fabs(numeric))) << typed << " at " << x;
        }
    }
}

// Worked cases: sin(2x)+cos(3x) has periods π and 2π/3, whose least common multiple is 2π;
// sin(x)*cos(x/3) has 2π and 6π, giving 6π; sin(x)+sin(pi*x) has 2π and 2, which have no common
// multiple, so no period is expected.
TEST(TreeAlgebra, PeriodOfCircularFunctionsIsTheLeastCommonMultiple)
{
    struct Case {
        const char* typed;
        double period;  // 0: none
    };
    const Case cases[] = {
        {"sin(2x)+cos(3x)", 2 * pi}, {"tan(x/2)", 2 * pi},       {"sin(x)*cos(x/3)", 6 * pi},
        {"sin(pi*x)", 2},            {"sin(x)+sin(pi*x)", 0},     {"x*sin(x)", 0},
        {"sin(x^2)", 0},             {"2^sin(x)", 2 * pi},
    };
    for (const Case& c : cases) {
        // value_or(-1) turns a missing period into a value far from any expected one, so the
        // comparison fails instead of throwing.
        const CircularPeriod p = circularPeriod(treeOf(c.typed));
        if (c.period == 0) EXPECT_FALSE(p.commonPeriod.has_value()) << c.typed;
        else EXPECT_NEAR(p.commonPeriod.value_or(-1), c.period, 1e-12) << c.typed;
    }
}

// Parity follows the factors: sin(x)*x is odd times odd, hence even; tan(x)/x^2 is odd over even,
// hence odd; x+1 and e^x are expected as Unknown.
TEST(TreeAlgebra, SymmetryReadFromTheTree)
{
    struct Case {
        const char* typed;
        Symmetry symmetry;
    };
    const Case cases[] = {
        {"x^3-3x", Symmetry::Odd},     {"cos(x)+x^2", Symmetry::Even}, {"sin(x)*x", Symmetry::Even},
        {"x+1", Symmetry::Unknown},    {"ln(abs(x))", Symmetry::Even}, {"tan(x)/x^2", Symmetry::Odd},
        {"e^x", Symmetry::Unknown},    {"abs(sinx)", Symmetry::Even},  {"(x^2)^(1/2)", Symmetry::Even},
    };
    for (const Case& c : cases) EXPECT_EQ(symmetryOf(treeOf(c.typed)), c.symmetry) << c.typed;
}

// An item's own x range: the function is studied there alone.
TEST(FunctionAnalysis, AnItemsOwnRangeRestrictsTheFunction)
{
    // The window [0,2π] is not symmetric about 0, so the expected parity is Neither and the period
    // NotPeriodic, even though sin itself is odd and periodic.
    const FunctionAnalysis a = analyseFunction(evaluatorText("sin(x)"), 0, 2 * pi, true);
    EXPECT_EQ(a.scope, Scope::Window);
    EXPECT_EQ(a.parity, Parity::Neither);
    EXPECT_EQ(a.period.kind, Period::Kind::NotPeriodic);
    // Only π/2 and 3π/2 count as extrema; the ends 0 and 2π, where sin is 0, appear among the
    // zeros but not among the extrema.
    ASSERT_EQ(a.extrema.size(), 2u);
    EXPECT_NEAR(a.extrema[0].x, pi / 2, 1e-14);
    EXPECT_TRUE(a.extrema[0].maximum);
    EXPECT_NEAR(a.extrema[1].x, 3 * pi / 2, 1e-14);
    ASSERT_EQ(a.zeros.size(), 3u);  // 0, π and 2π, the ends included
    EXPECT_EQ(a.maximum, 1.0);
    EXPECT_EQ(a.minimum, -1.0);

    // A range symmetric about 0 keeps the parity.
    const FunctionAnalysis s = analyseFunction(evaluatorText("x^3"), -2, 2, true);
    // The window [-2,2] is symmetric about 0, so x^3 stays odd; its maximum 8 is 2^3, the value at
    // the right end.
    EXPECT_EQ(s.parity, Parity::Odd);
    EXPECT_EQ(s.scope, Scope::Window);
    ASSERT_TRUE(s.maximum.has_value());
    EXPECT_DOUBLE_EQ(*s.maximum, 8);
}

TEST(FunctionAnalysis, RefusesTextsThatAreNotExpressions)
{
    // The second call also passes a reversed range, 1 to -1; only that the result is not accepted
    // is checked.
    EXPECT_FALSE(analyseFunction("sin(", -1, 1).accepted);
    EXPECT_FALSE(analyseFunction("xx", 1, -1).accepted);
}

// Growth without bound and settling, told apart on values as x doubles.
TEST(Limits, SequencesThatGrowOrSettle)
{
    // A captureless lambda converts to this plain function pointer, which lets the table below
    // hold lambdas.
    struct Case {
        double (*f)(double);
        Limit::Kind kind;
        double value;
    };
    // As x doubles, log10 gains a fixed 0.301 each time and is expected as +∞, while log(log x)
    // gains only about ln 2 / ln x, a step that keeps shrinking, and is expected as Undecided.
    const Case cases[] = {
        {[](double x) { return std::log10(x); }, Limit::Kind::PlusInfinity, 0},
        {[](double x) { return -std::cbrt(x); }, Limit::Kind::MinusInfinity, 0},
        {[](double x) { return std::log(std::log(x)); }, Limit::Kind::Undecided, 0},  // grows, too slowly to tell
        {[](double x) { return 1 - 1 / x; }, Limit::Kind::Finite, 1},
        {[](double x) { return std::atan(x); }, Limit::Kind::Finite, std::acos(-1.0) / 2},
        {[](double x) { return std::sin(x) / x; }, Limit::Kind::Finite, 0},
        {[](double x) { return std::exp(x); }, Limit::Kind::PlusInfinity, 0},  // past the overflow
        {[](double x) { return std::sin(x); }, Limit::Kind::Undecided, 0},
        {[](double x) { return 1 - 1 / std::log(x); }, Limit::Kind::Undecided, 0},  // too slow to tell
    };
    for (const Case& c : cases) {
        // f(2) is printed on failure because a function pointer has no readable name.
        const Limit l = limitAtInfinity(c.f, 1);
        EXPECT_EQ(l.kind, c.kind) << c.f(2);
        if (c.kind == Limit::Kind::Finite) {
            EXPECT_NEAR(l.value, c.value, 1e-12);
        }
    }
    // At a point: a pole, a hole, a logarithm's edge.
    EXPECT_EQ(limitAt([](double x) { return 1 / x; }, 0, +1).kind, Limit::Kind::PlusInfinity);
    EXPECT_EQ(limitAt([](double x) { return 1 / x; }, 0, -1).kind, Limit::Kind::MinusInfinity);
    const Limit hole = limitAt([](double x) { return std::sin(x) / x; }, 0, +1);
    EXPECT_EQ(hole.kind, Limit::Kind::Finite);
    // The hole of sin(x)/x is compared exactly against 1, not within a tolerance.
    EXPECT_EQ(hole.value, 1);
    EXPECT_EQ(limitAt([](double x) { return std::log(x - 1); }, 1, +1).kind, Limit::Kind::MinusInfinity);
    // sin(1/x) keeps swinging between -1 and 1 near 0, so no limit is expected.
    EXPECT_EQ(limitAt([](double x) { return std::sin(1 / x); }, 0, +1).kind, Limit::Kind::Undecided);
}
