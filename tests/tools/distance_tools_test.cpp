/*
 * Table tests for solveTwoPoints and solvePointToLine: each case gives the box texts and expects
 * either the label text or a refusal. The tables fix which bad box is reported first, how results
 * are formatted, that the boxes take constant expressions and input-method characters, and that
 * large inputs do not overflow midway.
 */
#include "tools/distance_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "param_name.h"

namespace zel {
namespace {

// The result text, or the refusal ("数值错误" with `message`) when a
// message is expected.
void expectAnswer(const DistanceAnswer& answer, const char* result, const char* message)
{
    EXPECT_EQ(answer.result, result);
    // An empty message means success is expected; otherwise a refusal with the shared title is
    // required. The result text is checked in both branches, so a refusal must leave it empty.
    if (*message) {
        // ASSERT ends the test here, so the refusal's fields below are never read from an empty
        // optional.
        ASSERT_TRUE(answer.refusal);
        EXPECT_EQ(answer.refusal->title, "数值错误");
        EXPECT_EQ(answer.refusal->text, message);
    } else {
        EXPECT_FALSE(answer.refusal);
    }
}

struct TwoPointCase {
    const char* name;
    TwoPointTexts texts;
    const char* result;  // the label's text, or empty after a refusal
    const char* message; // the refusal's text, or empty
};

class TwoPoints : public ::testing::TestWithParam<TwoPointCase> {};

TEST_P(TwoPoints, ShowTheDistanceOrTheFirstBadBox)
{
    expectAnswer(solveTwoPoints(GetParam().texts), GetParam().result, GetParam().message);
}

// Results keep 15 significant digits with trailing zeros dropped: √2 = 1.41421356237309… shows as
// 1.4142135623731, and √(5+5) from the square-root case shows as 3.16227766016838. In the overflow
// pair, 3E+200 and 4E+200 give 5E+200 although their squares exceed the double range. The span
// from -1.7E+308 to 1.7E+308 is 3.4E+308, above the double maximum, so it is refused.
INSTANTIATE_TEST_SUITE_P(Cases, TwoPoints, ::testing::Values(
    TwoPointCase{"defaults", {}, "距离= 0", ""},
    TwoPointCase{"equal points", {"2.5", "-1", "2.5", "-1"}, "距离= 0", ""},
    TwoPointCase{"three four five", {"1", "2", "4", "6"}, "距离= 5", ""},
    TwoPointCase{"unit diagonal", {"0", "0", "1", "1"}, "距离= 1.4142135623731", ""},
    TwoPointCase{"blanks around a number", {" 3 ", "0", "0", "0"}, "距离= 3", ""},
    TwoPointCase{"exponent", {"1E+20", "0", "0", "0"}, "距离= 1E+20", ""},
    TwoPointCase{"tiny", {"0.000001", "0", "0", "0"}, "距离= 1E-06", ""},
    TwoPointCase{"large coordinates without overflow", {"3E+200", "4E+200", "0", "0"}, "距离= 5E+200", ""},
    TwoPointCase{"difference beyond the double range", {"-1.7E+308", "0", "1.7E+308", "0"}, "",
                 "计算结果超出数值范围"},
    // Both x before both y: x1, x2, y1, y2.
    TwoPointCase{"x1 empty and y2 letters", {"", "0", "0", "abc"}, "", "x1 的值不正确"},
    TwoPointCase{"y2 letters", {"1", "0", "0", "abc"}, "", "y2 的值不正确"},
    TwoPointCase{"x2 before y1", {"1", "a", "b", "0"}, "", "x2 的值不正确"},
    TwoPointCase{"y1 before y2", {"1", "a", "1", "b"}, "", "y1 的值不正确"},
    TwoPointCase{"number beyond the double range", {"1E+400", "0", "0", "0"}, "", "x1 的值不正确"},
    // The boxes read what the expression box reads: input-method characters
    // and constant expressions.
    TwoPointCase{"input-method digits and minus", {"３", "0", "－1", "0"}, "距离= 4", ""},
    TwoPointCase{"square roots", {"sqr(5)", "0", "0", "√5"}, "距离= 3.16227766016838", ""},
    TwoPointCase{"fractions and pi", {"pi/2", "1/3", "0", "0"}, "距离= 1.60577464526734", ""},
    TwoPointCase{"an expression of x", {"2x", "0", "0", "0"}, "", "x1 的值不正确"}),
    [](const auto& info) { return zel::testing::paramName(info.index, info.param.name); });

struct PointToLineCase {
    const char* name;
    PointToLineTexts texts;
    const char* result;
    const char* message;
};

class PointToLine : public ::testing::TestWithParam<PointToLineCase> {};

TEST_P(PointToLine, ShowsTheDistanceOrTheFirstBadBox)
{
    expectAnswer(solvePointToLine(GetParam().texts), GetParam().result, GetParam().message);
}

// Texts are x, y, A, B, C, and the expected values follow |Ax+By+C|/√(A²+B²): for example, (0,0)
// to 3x+4y+10=0 gives 10/5 = 2. Negating the line gives the same 1/√2. In the large case A·x would
// be 1E+600, yet 1E+300 is expected.
INSTANTIATE_TEST_SUITE_P(Cases, PointToLine, ::testing::Values(
    PointToLineCase{"defaults", {}, "距离= 0", ""},
    PointToLineCase{"three four ten", {"0", "0", "3", "4", "10"}, "距离= 2", ""},
    PointToLineCase{"never negative", {"0", "0", "1", "1", "1"}, "距离= 0.707106781186547", ""},
    PointToLineCase{"negated line", {"0", "0", "-1", "-1", "-1"}, "距离= 0.707106781186547", ""},
    PointToLineCase{"horizontal line", {"5", "7", "0", "2", "-4"}, "距离= 5", ""},
    PointToLineCase{"large products without overflow", {"1E+300", "0", "1E+300", "0", "0"}, "距离= 1E+300", ""},
    PointToLineCase{"A and B zero", {"1", "1", "0", "0", "5"}, "", "A,B 不能同时为0"},
    PointToLineCase{"bad x", {"", "0", "1", "1", "0"}, "", "点的 X 值不正确"},
    PointToLineCase{"bad y", {"0", "y", "1", "1", "0"}, "", "点的 Y 值不正确"},
    PointToLineCase{"bad A first", {"0", "0", "a", "b", "c"}, "", "直线的 A 值不正确"},
    PointToLineCase{"bad B", {"0", "0", "1", "b", "c"}, "", "直线的 B 值不正确"},
    PointToLineCase{"bad C", {"0", "0", "1", "1", ""}, "", "直线的 C 值不正确"}),
    [](const auto& info) { return zel::testing::paramName(info.index, info.param.name); });

// big is half the double maximum, so big itself is finite but 4·big and big² are not: the first
// two checks pass only if those are never formed. The third spans 2·max, which no double holds,
// and must come out infinite.
TEST(Distances, NeverOverflowInTheirIntermediates)
{
    const double big = std::numeric_limits<double>::max() / 2;
    EXPECT_DOUBLE_EQ(twoPointDistance(0, 0, big, 0), big);
    EXPECT_DOUBLE_EQ(pointToLineDistance(big, 0, 4, 0, 0), big);
    EXPECT_TRUE(std::isinf(twoPointDistance(-big * 2, 0, big * 2, 0)));
}

}  // namespace
}  // namespace zel
