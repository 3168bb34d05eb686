/*
 * Checks how readCurve sorts typed text into functions, implicit equations, parametric and polar
 * curves, and inequality regions. Each reading carries a normalised explanation, or a refusal with
 * its reason. The readings also hold compiled evaluators: the equation difference in x and y, x(t)
 * and y(t) or r(θ) with the t range, and one condition per inequality. The second argument of
 * readCurve is the value of the constant a.
 */
#include "engine/curve_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zel {
namespace {

struct KindCase {
    const char* typed;
    CurveKind kind;
    const char* explanation;
};

class CurveInputKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(CurveInputKinds, ReadsTheKindAndItsReading)
{
    const KindCase& c = GetParam();
    // Passes 1 as the value of a; none of these inputs uses it.
    const CurveReading r = readCurve(c.typed, 1.0f);
    ASSERT_TRUE(r.ok) << c.typed << ": " << r.problem;
    EXPECT_EQ(r.kind, c.kind) << c.typed;
    EXPECT_EQ(r.explanation(), c.explanation) << c.typed;
}

// Full-width signs, capital X and Y, and ² are normalised. y on both sides makes an implicit
// curve. A missing parameter range is shown as 0 to 2π. A chained 0<=x<=3 becomes two conditions.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveInputKinds,
    ::testing::Values(
        KindCase{"y=2x+1", CurveKind::Function, "y = 2x+1"},
        KindCase{"x^2/9+y^2/4=1", CurveKind::Implicit, "隐函数曲线：x^2/9+y^2/4=1"},
        KindCase{"xy=1", CurveKind::Implicit, "隐函数曲线：x*y=1"},
        KindCase{"y^2=4x", CurveKind::Implicit, "隐函数曲线：y^2=4*x"},
        KindCase{"X²＋Y²＝2x", CurveKind::Implicit, "隐函数曲线：x^2+y^2=2*x"},
        KindCase{"sin(x)=cos(y)", CurveKind::Implicit, "隐函数曲线：sin(x)=cos(y)"},
        KindCase{"y=y^2+x", CurveKind::Implicit, "隐函数曲线：y=y^2+x"},
        KindCase{"x=cos t; y=sin t", CurveKind::Parametric, "参数方程：x=cos(t)，y=sin(t)（0≤t≤2π）"},
        KindCase{"x=2cost；y=tan t；0<=t<=pi/3", CurveKind::Parametric,
                 "参数方程：x=2*cos(t)，y=tan(t)（0≤t≤pi/3）"},
        KindCase{"r=1+cosθ", CurveKind::Polar, "极坐标方程：r=1+cos(θ)（0≤θ≤2π）"},
        KindCase{"r=sin3t; 0≤θ≤pi", CurveKind::Polar, "极坐标方程：r=sin(3*θ)（0≤θ≤pi）"},
        KindCase{"y>2x-1; x+y<=4; x>=0", CurveKind::Region, "不等式区域：y>2*x-1，x+y≤4，x≥0"},
        KindCase{"0<=x<=3", CurveKind::Region, "不等式区域：0≤x，x≤3"}));

struct ProblemCase {
    const char* typed;
    const char* problem;
};

class CurveInputProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(CurveInputProblems, RefusesWithAReason)
{
    const ProblemCase& c = GetParam();
    const CurveReading r = readCurve(c.typed, 1.0f);
    // Refusals set ok to false, and the reason text must match exactly.
    EXPECT_FALSE(r.ok) << c.typed;
    EXPECT_EQ(r.problem, c.problem) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurveInputProblems,
    ::testing::Values(ProblemCase{"x=cos t; y=sin x", "“sinx”中的变量应为 t"},
                      ProblemCase{"x=cos t", "无法识别“cost”：未知的函数名 'cost'"},
                      ProblemCase{"x^2=y=1", "方程中只能有一个等号"},
                      ProblemCase{"x+y<=1; x=2", "“x=2”不是不等式"},
                      ProblemCase{"x^2+=1", "无法识别“x^2+”：第 4 个字符：'+' 后缺少运算数"},
                      ProblemCase{"x=t; y=t; 0<=t", "参数的范围应写成 t0<=t<=t1，如 0<=t<=pi"},
                      ProblemCase{"x^2+y^2=1; x=y", "多个式子之间用分号隔开时，应都是不等式，或写成参数方程 x=…; y=…"}));

TEST(CurveInput, EquationDifferenceVanishesOnTheCurve)
{
    const CurveReading r = readCurve("x^2/9+y^2/4=1", 1.0f);
    ASSERT_TRUE(r.ok);
    // The equation evaluates as left side minus right side, so at (0, 0) it gives 0 - 1 = -1.
    EXPECT_NEAR(r.equation.evaluate(3, 0), 0, 1e-12);
    EXPECT_NEAR(r.equation.evaluate(0, -2), 0, 1e-12);
    EXPECT_NEAR(r.equation.evaluate(0, 0), -1, 1e-12);
    // Domain faults give no value.
    const CurveReading s = readCurve("sqrt(y)=x", 1.0f);
    ASSERT_TRUE(s.ok);
    // sqrt(-1) has no value, so the difference is NaN rather than a number.
    EXPECT_TRUE(std::isnan(s.equation.evaluate(1, -1)));
    EXPECT_NEAR(s.equation.evaluate(2, 4), 0, 1e-12);
}

TEST(CurveInput, TheConstantAIsItsValue)
{
    const CurveReading r = readCurve("x^2+y^2=a", 4.0f);
    ASSERT_TRUE(r.ok);
    // With a = 4 the circle has radius 2, so (2, 0) lies on it.
    EXPECT_NEAR(r.equation.evaluate(2, 0), 0, 1e-12);
}

TEST(CurveInput, ParametricAndPolarCompileInT)
{
    const CurveReading p = readCurve("x=3cos(t); y=2sin(t); -pi<=t<=pi", 1.0f);
    ASSERT_TRUE(p.ok);
    // first holds x(t) and second holds y(t): 3cos 0 = 3 and 2sin(π/2) = 2.
    EXPECT_NEAR(p.first.evaluate(0), 3, 1e-12);
    EXPECT_NEAR(p.second.evaluate(M_PI / 2), 2, 1e-12);
    EXPECT_TRUE(p.rangeTyped);
    EXPECT_NEAR(p.t0, -M_PI, 1e-12);
    EXPECT_NEAR(p.t1, M_PI, 1e-12);
    const CurveReading q = readCurve("r=2", 1.0f);
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.kind, CurveKind::Polar);
    // A polar equation typed without a range reports rangeTyped as false.
    EXPECT_FALSE(q.rangeTyped);
    EXPECT_NEAR(q.first.evaluate(1.3), 2, 1e-12);
    // tan and sqrt keep their t.
    const CurveReading s = readCurve("r=sqrt(t)+tan(t)", 1.0f);
    ASSERT_TRUE(s.ok);
    // At t = 1 this gives sqrt(1) + tan(1).
    EXPECT_NEAR(s.first.evaluate(1), 1 + std::tan(1.0), 1e-12);
}

TEST(CurveInput, RegionConditionsHoldWhereTheyShould)
{
    const CurveReading r = readCurve("y>2x-1; x+y<=4; x>=0", 1.0f);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.conditions.size(), 3u);
    const auto inside = [&](double x, double y) {
        for (const PlaneCondition& c : r.conditions)
            if (!c.holdsAt(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(inside(0, 0));
    EXPECT_TRUE(inside(1, 2));
    // The point (1, 1) lies on y = 2x - 1, and a strict > excludes the boundary, while <= and >=
    // include theirs.
    EXPECT_FALSE(inside(1, 1));      // on y = 2x - 1: strict
    EXPECT_TRUE(inside(0, 4));       // on x + y = 4 and x = 0: both allow it
    EXPECT_FALSE(inside(-0.5, 1));
}

TEST(CurveInput, OnlyTheNewFormsLookLikeCurves)
{
    // A plain function expression with no equals sign or inequality stays in the old path. The ≥
    // sign and the full-width semicolon both mark curve input.
    EXPECT_FALSE(looksLikeCurveInput("2x^2-3sinx+pi"));
    EXPECT_TRUE(looksLikeCurveInput("x^2+y^2=1"));
    EXPECT_TRUE(looksLikeCurveInput("y≥x"));
    EXPECT_TRUE(looksLikeCurveInput("x>1；y<2"));
}

}  // namespace
}  // namespace zel
