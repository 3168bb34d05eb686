// Powers x^(p/q) with q odd, as the school defines them for a negative x:
// the same value in the calculator and on the curve (per point and per
// block), and no value for the other powers of a negative number.

#include "engine/compiled_expression.h"
#include "engine/evaluators.h"
#include "engine/function_calculator.h"
#include "engine/rational_exponent.h"

#include <gtest/gtest.h>

#include "param_name.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zel {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// ---- the exponents recognised ----------------------------------------------

struct ExponentCase {
    const char* input;  // the exponent's text
    std::int64_t p, q;  // q 0: not an odd-root exponent
};

void PrintTo(const ExponentCase& c, std::ostream* os) { *os << "'" << c.input << "'"; }

class OddRootExponentOf : public ::testing::TestWithParam<ExponentCase> {};

TEST_P(OddRootExponentOf, IsReadFromTheTree)
{
    const ExponentCase& c = GetParam();
    const std::optional<ExprTree> tree = parseExpression(c.input, ParseOptions{true, true});
    ASSERT_TRUE(tree);
    const std::optional<OddRootExponent> e = oddRootExponent(*tree, tree->root());
    if (c.q == 0) {
        EXPECT_FALSE(e) << e->p << "/" << e->q;
        return;
    }
    ASSERT_TRUE(e);
    EXPECT_EQ(e->p, c.p);
    EXPECT_EQ(e->q, c.q);
}

INSTANTIATE_TEST_SUITE_P(Exponents, OddRootExponentOf, ::testing::Values(
    ExponentCase{"1/3", 1, 3}, ExponentCase{"2/3", 2, 3}, ExponentCase{"-1/3", -1, 3},
    ExponentCase{"-(2/3)", -2, 3}, ExponentCase{"4/6", 2, 3}, ExponentCase{"(1)/(3)", 1, 3},
    ExponentCase{"-2/-6", 1, 3}, ExponentCase{"5/3", 5, 3}, ExponentCase{"1/5", 1, 5},
    ExponentCase{"0.6", 3, 5}, ExponentCase{"0.2", 1, 5}, ExponentCase{"-0.4", -2, 5},
    ExponentCase{"1.2", 6, 5}, ExponentCase{"0.04", 1, 25}, ExponentCase{"1.5/4.5", 1, 3},
    // even denominators, whole numbers, and what is not written as a fraction
    ExponentCase{"0.5", 0, 0}, ExponentCase{"1/2", 0, 0}, ExponentCase{"3/4", 0, 0},
    ExponentCase{"0.333333", 0, 0}, ExponentCase{"0.3333333333333333", 0, 0}, ExponentCase{"3/1", 0, 0},
    ExponentCase{"6/3", 0, 0}, ExponentCase{"2", 0, 0}, ExponentCase{"0/3", 0, 0}, ExponentCase{"1/0", 0, 0},
    ExponentCase{"1/3+0", 0, 0}, ExponentCase{"(1/3)*1", 0, 0}, ExponentCase{"1/(1/3)", 0, 0},
    ExponentCase{"xx/3", 0, 0}, ExponentCase{"1/3.14159265358979", 0, 0}, ExponentCase{"1E+07/3", 0, 0}),
    zel::testing::nameBy([](const ExponentCase& c) { return std::string(c.input); }));

// ---- the calculator and the curve agree --------------------------------------

struct PowerCase {
    const char* input;       // as typed
    double x;
    const char* calculator;  // the calculator's result text
    double curve;            // the curve's value; kNone for no point
};

void PrintTo(const PowerCase& c, std::ostream* os) { *os << "'" << c.input << "' at " << c.x; }

class OddRootPower : public ::testing::TestWithParam<PowerCase> {};

TEST_P(OddRootPower, GivesTheSameValueInTheCalculatorAndOnTheCurve)
{
    const PowerCase& c = GetParam();
    const FunctionCalculator calculator;
    const std::optional<std::string> normalised = calculator.normalise(c.input);
    ASSERT_TRUE(normalised);
    EXPECT_EQ(FunctionCalculator::resultAt(*normalised, c.x), c.calculator);

    const std::optional<CompiledExpression> compiled = CompiledExpression::compile(*normalised);
    ASSERT_TRUE(compiled);
    const double point = compiled->evaluate(c.x);
    std::vector<double> xs(CompiledExpression::kBlock + 3, c.x), block(xs.size());
    compiled->evaluate(xs, block);
    if (std::isnan(c.curve)) {
        EXPECT_TRUE(std::isnan(point)) << point;
        EXPECT_FALSE(std::isfinite(block.back())) << block.back();
    } else {
        EXPECT_DOUBLE_EQ(point, c.curve);
        EXPECT_EQ(block.back(), point);
    }
}

INSTANTIATE_TEST_SUITE_P(Powers, OddRootPower, ::testing::Values(
    PowerCase{"x^(1/3)", -8, "-2", -2}, PowerCase{"x^(1/3)", 27, "3", 3}, PowerCase{"x^(1/3)", 0, "0", 0},
    PowerCase{"x^(1/3)", -2, "-1.25992104989487", -1.2599210498948732},
    PowerCase{"x^(2/3)", -8, "4", 4}, PowerCase{"x^(2/3)", -27, "9", 9},
    PowerCase{"x^(-1/3)", -8, "-.5", -0.5}, PowerCase{"x^(-1/3)", 0, "公式有错误", kNone},
    PowerCase{"x^(-2/3)", 0, "公式有错误", kNone},
    PowerCase{"x^0.6", -32, "-8", -8}, PowerCase{"x^0.6", 32, "8", 8}, PowerCase{"x^0.2", -32, "-2", -2},
    PowerCase{"(x-1)^(3/5)", -31, "-8", -8}, PowerCase{"x^(4/6)", -8, "4", 4},
    // an even root of a negative number has no value, also as a decimal
    PowerCase{"x^0.5", -4, "公式有错误", kNone}, PowerCase{"x^0.5", 4, "2", 2},
    PowerCase{"x^(1/2)", -4, "公式有错误", kNone}, PowerCase{"x^1.5", -1, "公式有错误", kNone},
    PowerCase{"x^0.333333", -8, "公式有错误", kNone}),
    zel::testing::nameBy([](const PowerCase& c) { return std::string(c.input) + "_at_" + std::to_string(c.x); }));

// The curve of x^(1/3) is odd and that of x^(2/3) even and never negative,
// over the whole line.
TEST(OddRootPower, CurvesHaveTheSchoolShapeOnBothSides)
{
    const std::optional<CompiledExpression> cube = CompiledExpression::compile("xx^(1/3)");
    const std::optional<CompiledExpression> square = CompiledExpression::compile("xx^(2/3)");
    ASSERT_TRUE(cube && square);
    for (int i = 1; i <= 200; ++i) {
        const double x = i * 0.173;
        SCOPED_TRACE(x);
        EXPECT_EQ(cube->evaluate(-x), -cube->evaluate(x));
        EXPECT_NEAR(cube->evaluate(x), std::cbrt(x), 1e-15 * x);
        EXPECT_EQ(square->evaluate(-x), square->evaluate(x));
        EXPECT_GT(square->evaluate(-x), 0);
    }
}

}  // namespace
}  // namespace zel
