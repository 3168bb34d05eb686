/*
 * Tests the linear-programming tool: a region text is read as a curve, its corners are computed,
 * and regionReport turns them, with an optional objective, into the lines shown to the user. The
 * table covers bounded, unbounded, empty, strict and non-linear regions. Separate tests check that
 * Rational reads decimals exactly and which objectives readObjective accepts.
 */
#include "tools/linear_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

std::vector<std::string> report(const char* region, const char* objective)
{
    const CurveReading r = readCurve(region, 1.0f);
    // Read failures are reported with their problem text but do not stop the test, so the report
    // is still compared.
    EXPECT_TRUE(r.ok) << region << ": " << r.problem;
    EXPECT_EQ(r.kind, CurveKind::Region);
    std::optional<Objective> z;
    // A null objective leaves z empty, and the report then ends after the corner and boundedness
    // lines.
    if (objective) {
        std::string problem;
        z = readObjective(objective, &problem);
        EXPECT_TRUE(z) << objective << ": " << problem;
    }
    return regionReport(regionCorners(r), z);
}

struct LpCase {
    const char* name;
    const char* region;
    const char* objective;
    std::vector<std::string> lines;
};

class LinearProgramTable : public ::testing::TestWithParam<LpCase> {};

TEST_P(LinearProgramTable, CornersAndOptima)
{
    const LpCase& c = GetParam();
    EXPECT_EQ(report(c.region, c.objective), c.lines) << c.name;
}

// Worked case: the corners (0,0), (3,0), (2,3) and (0,4) give z=2x+3y values of 0, 6, 13 and 12,
// so the maximum 13 is at (2,3). In the three-boundaries case, x+y=2, y=0 and x=2 all pass through
// (2,0), which is listed once. Fractional corners print as fractions, such as (1/2, 1/2) where y=x
// meets x+y=1.
INSTANTIATE_TEST_SUITE_P(
    Textbook, LinearProgramTable,
    ::testing::Values(
        LpCase{"bounded quadrilateral", "x+2y<=8; 3x+y<=9; x>=0; y>=0", "z=2x+3y",
               {"顶点：(0, 0)，(3, 0)，(2, 3)，(0, 4)", "区域有界", "目标函数 z=2*x+3*y",
                "最大值 z = 13，在 (2, 3) 处取得", "最小值 z = 0，在 (0, 0) 处取得"}},
        LpCase{"fractional corner", "y<=x; x+y<=1; y>=-1", "z=2x+y",
               {"顶点：(-1, -1)，(2, -1)，(1/2, 1/2)", "区域有界", "目标函数 z=2*x+y",
                "最大值 z = 3，在 (2, -1) 处取得", "最小值 z = -3，在 (-1, -1) 处取得"}},
        LpCase{"unbounded above, minimum along an edge", "x+y>=2; x>=0; y>=0", "z=x+y",
               {"顶点：(0, 2)，(2, 0)", "区域无界", "目标函数 z=x+y", "无最大值",
                "最小值 z = 2，在 (0, 2) 与 (2, 0) 之间的线段上都取得"}},
        LpCase{"empty", "x+y<=1; x+y>=3", "z=x", {"区域为空：没有同时满足所有不等式的点"}},
        LpCase{"three boundaries through one corner", "x+y<=2; x>=0; y>=0; x<=2", "z=x-y",
               {"顶点：(0, 0)，(2, 0)，(0, 2)", "区域有界", "目标函数 z=x-y", "最大值 z = 2，在 (2, 0) 处取得",
                "最小值 z = -2，在 (0, 2) 处取得"}},
        LpCase{"strict boundary: approached, not taken", "x+y<4; x>=0; y>=0", "x+y",
               {"顶点：(0, 0)，(4, 0)，(0, 4)", "区域有界", "目标函数 z=x+y", "无最大值（z 可无限接近 4，但取不到）",
                "最小值 z = 0，在 (0, 0) 处取得"}},
        LpCase{"decimal coefficients", "0.5x+0.25y<=1; x>=0; y>=0", "z=x+y",
               {"顶点：(0, 0)，(2, 0)，(0, 4)", "区域有界", "目标函数 z=x+y", "最大值 z = 4，在 (0, 4) 处取得",
                "最小值 z = 0，在 (0, 0) 处取得"}},
        LpCase{"half-plane without corners", "y>=1", "z=y",
               {"顶点：无", "区域无界", "目标函数 z=y", "无最大值", "最小值 z = 1，在边界直线上取得"}},
        LpCase{"no objective", "x>=0; y>=0; x+y<=1", nullptr, {"顶点：(0, 0)，(1, 0)，(0, 1)", "区域有界"}},
        LpCase{"not linear", "x^2+y^2<=1", "z=x",
               {"区域的边界不全是直线，无法确定顶点（线性规划只对一次不等式组给出结果）"}}));

TEST(Rational, ReadsDecimalTextsExactly)
{
    struct Case {
        const char* text;
        const char* fraction;
    };
    // Each decimal text maps to the fraction it denotes, so 0.1 is exactly 1/10 and 1E-05 is
    // 1/100000.
    const Case cases[] = {{"2", "2"}, {"-0.25", "-1/4"}, {"1E-05", "1/100000"}, {"2.5E+02", "250"}, {"0.1", "1/10"}};
    for (const Case& c : cases) {
        const auto r = Rational::fromDecimal(c.text);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->text(), c.fraction) << c.text;
    }
    EXPECT_FALSE(Rational::fromDecimal("abc"));
    EXPECT_FALSE(Rational::fromDecimal("1E"));
    // Beyond 64 bits: invalid, and so is what is computed from it.
    const Rational big = Rational::fraction(INT64_MAX, 1);
    EXPECT_FALSE((big * big).valid());
    EXPECT_FALSE((big * big + 1).valid());
    EXPECT_FALSE((Rational(1) / Rational(0)).valid());
}

TEST(Objective, OnlyLinearObjectivesAreRead)
{
    std::string problem;
    EXPECT_FALSE(readObjective("z=x*y", &problem));
    EXPECT_EQ(problem, "目标函数应是 x、y 的一次式，如 z=2x+3y");
    EXPECT_FALSE(readObjective("w=x+y", &problem));
    EXPECT_EQ(problem, "目标函数应写成 z=ax+by");
    // 3(x-2y)/2+1 expands to 3/2·x − 3·y + 1.
    const auto z = readObjective("z=3(x-2y)/2+1");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->form.a.text(), "3/2");
    EXPECT_EQ(z->form.b.text(), "-3");
    EXPECT_EQ(z->form.c.text(), "1");
}

}  // namespace
}  // namespace zel
