// A piecewise function studied on an item's own x range (what the command
// line cannot ask for): everything within the range, the range's ends not
// taken for extrema.

#include "analysis/function_analysis.h"
#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include <string>

using namespace zel;
using namespace zel::analysis;

namespace {

FunctionAnalysis analysedOn(const char* typed, double from, double to)
{
    const NormalisedFunction n = normaliseExpression(typed, 0.0f);
    EXPECT_TRUE(n.accepted) << typed;
    return analyseFunction(n.expression, from, to, true);
}

TEST(PiecewiseOnItsRange, EverythingWithinTheRange)
{
    const FunctionAnalysis a = analysedOn("{x+1, x<0; x^2, x>=0}", -1, 2);
    ASSERT_TRUE(a.accepted);
    EXPECT_EQ(a.scope, Scope::Window);
    ASSERT_EQ(a.domain.size(), 1u);
    EXPECT_EQ(a.domain[0].interval.from, -1.0);
    EXPECT_EQ(a.domain[0].interval.to, 2.0);
    // [0, 1) from x+1 and [0, 4] from x^2.
    ASSERT_TRUE(a.rangeDecided);
    ASSERT_EQ(a.range.size(), 1u);
    EXPECT_EQ(a.range[0].interval.from, 0.0);
    EXPECT_EQ(a.range[0].interval.to, 4.0);
    EXPECT_TRUE(a.range[0].interval.fromClosed && a.range[0].interval.toClosed);
    EXPECT_EQ(a.maximum, 4.0);
    EXPECT_EQ(a.minimum, 0.0);
    // The jump at 0 leaves a minimum there; the ends of the range are none.
    ASSERT_EQ(a.extrema.size(), 1u);
    EXPECT_EQ(a.extrema[0].x, 0.0);
    EXPECT_FALSE(a.extrema[0].maximum);
    ASSERT_EQ(a.zeros.size(), 2u);
    EXPECT_DOUBLE_EQ(a.zeros[0].x, -1);
    EXPECT_DOUBLE_EQ(a.zeros[1].x, 0);
    EXPECT_EQ(a.parity, Parity::Neither);
    EXPECT_EQ(a.period.kind, Period::Kind::NotPeriodic);
    ASSERT_EQ(a.joins.size(), 1u);
    EXPECT_EQ(a.joins[0].kind, FunctionAnalysis::Join::Kind::Discontinuous);
}

TEST(PiecewiseOnItsRange, BoundariesOutsideTheRangeAreNotLookedAt)
{
    const FunctionAnalysis a = analysedOn("{-x, x<0; x, x>=0}", 1, 3);
    ASSERT_TRUE(a.accepted);
    EXPECT_TRUE(a.joins.empty());
    EXPECT_TRUE(a.extrema.empty());
    ASSERT_EQ(a.increasing.size(), 1u);
    EXPECT_EQ(a.increasing[0].interval.from, 1.0);
    EXPECT_EQ(a.increasing[0].interval.to, 3.0);
    EXPECT_TRUE(a.yIntercept == std::nullopt);
}

}  // namespace
