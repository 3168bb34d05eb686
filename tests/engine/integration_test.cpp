// Definite integrals: known values to 1e-10 relative, the signed integral
// and the area, and the integrals that diverge or do not exist.

#include "engine/compiled_expression.h"
#include "engine/integration.h"
#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace zel {
namespace {

RealFunction functionOf(const std::string& typed)
{
    const NormalisedFunction n = normaliseExpression(typed, 0.0f);
    EXPECT_TRUE(n.accepted) << typed << ": " << refusalText(n.refusal);
    const std::optional<CompiledExpression> c = CompiledExpression::compile(n.expression);
    EXPECT_TRUE(c) << typed;
    const CompiledExpression compiled = c ? *c : CompiledExpression();
    return [compiled](double x) { return compiled.evaluate(x); };
}

struct Known {
    const char* typed;
    double a, b;
    double value;
    double area;
};

void PrintTo(const Known& k, std::ostream* os) { *os << k.typed << " over [" << k.a << ", " << k.b << "]"; }

class KnownIntegral : public ::testing::TestWithParam<Known> {};

TEST_P(KnownIntegral, ValueAndAreaTo1e10)
{
    const Known& k = GetParam();
    const IntegralResult r = integrate(functionOf(k.typed), k.a, k.b);
    ASSERT_EQ(r.status, IntegralResult::Status::Value);
    EXPECT_NEAR(r.value, k.value, 1e-10 * std::max(1.0, std::abs(k.value)));
    EXPECT_NEAR(r.area, k.area, 1e-10 * std::max(1.0, k.area));
}

constexpr double kPi = std::numbers::pi;
constexpr double kE = std::numbers::e;

INSTANTIATE_TEST_SUITE_P(
    Table, KnownIntegral,
    ::testing::Values(
        Known{"x^2", 0, 2, 8.0 / 3, 8.0 / 3},
        Known{"x^2", 2, 0, -8.0 / 3, 8.0 / 3},               // the ends swapped
        Known{"3x^2-2x+1", -1, 2, 9 - 3 + 3, 9},           // ∫ = x^3 - x^2 + x
        Known{"x^3", -1, 1, 0, 0.5},                        // cancels, the area does not
        Known{"x^7-x", 0, 2, 30, 30.75},                    // below the axis on (0, 1)
        Known{"sinx", 0, kPi, 2, 2},
        Known{"sinx", 0, 2 * kPi, 0, 4},
        Known{"1/x", 1, kE, 1, 1},
        Known{"lnx", 1, kE, 1, 1},
        Known{"sqr(1-x^2)", -1, 1, kPi / 2, kPi / 2},      // no value just beyond the ends
        Known{"1/sqr(x)", 0, 1, 2, 2},                      // integrable at 0
        Known{"lnx", 0, 1, -1, 1},                          // log singularity at 0
        Known{"1/sqr(x-1)", 1, 2, 2, 2},                    // integrable away from 0
        Known{"1/sqr(abs(x-1))", 0, 2, 4, 4},               // inside, no value at 1
        Known{"e^x", 0, 1, kE - 1, kE - 1},
        Known{"abs(x)", -1, 2, 2.5, 2.5},
        Known{"1/(1+x^2)", -100, 100, 2 * std::atan(100.0), 2 * std::atan(100.0)},
        Known{"x/x", -1, 1, 2, 2},                          // no value at the single point 0
        Known{"cos(50x)", 0, kPi, 0, 2},
        Known{"x", 3, 3, 0, 0}));

struct Divergent {
    const char* typed;
    double a, b;
    IntegralResult::Status status;
};

class NoNumber : public ::testing::TestWithParam<Divergent> {};

TEST_P(NoNumber, IsToldAndNeverANumber)
{
    const Divergent& d = GetParam();
    const IntegralResult r = integrate(functionOf(d.typed), d.a, d.b);
    EXPECT_EQ(r.status, d.status) << d.typed << " value " << r.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoNumber,
    ::testing::Values(
        Divergent{"1/x", -1, 1, IntegralResult::Status::Divergent},      // the pole on a grid point
        Divergent{"1/x", -1, 2, IntegralResult::Status::Divergent},
        Divergent{"1/x", 0, 1, IntegralResult::Status::Divergent},       // at an end
        Divergent{"tanx", 0, 2, IntegralResult::Status::Divergent},      // pi/2 on no grid point
        Divergent{"1/(x-0.3)^2", 0, 1, IntegralResult::Status::Divergent},  // no change of sign
        Divergent{"1/x^2", 1, -1, IntegralResult::Status::Divergent},
        Divergent{"sqr(x)", -1, 1, IntegralResult::Status::NoValue},     // no value left of 0
        Divergent{"lnx", -2, -1, IntegralResult::Status::NoValue}));

// Jumps where the caller says the function may jump are integrated to full
// accuracy.
TEST(Integration, SplitsAtTheGivenBreaks)
{
    const NormalisedFunction n = normaliseExpression("{x^2, x<1; 5, x>=1}", 0.0f);
    ASSERT_TRUE(n.accepted);
    const std::optional<CompiledExpression> c = CompiledExpression::compile(n.expression);
    ASSERT_TRUE(c);
    const RealFunction f = [&](double x) { return c->evaluate(x); };
    for (const std::vector<double>& breaks : {std::vector<double>{1}, std::vector<double>{}}) {
        const IntegralResult r = integrate(f, 0, 3, breaks);
        ASSERT_EQ(r.status, IntegralResult::Status::Value);
        EXPECT_NEAR(r.value, 1.0 / 3 + 10, 1e-10);
    }
}

}  // namespace
}  // namespace zel
