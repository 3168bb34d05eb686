/*
 * Tests solveTwoLines, which takes the texts of two lines A·x+B·y+C=0 and answers with an
 * intersection text and an angle text, or with a refusal. One table covers results, including
 * vertical and parallel lines and three-decimal rounding. Another fixes which fault is reported
 * first and checks that refusals leave both texts empty. The last test calls roundToThousandths
 * directly.
 */
#include "tools/two_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "param_name.h"

namespace zel {
namespace {

struct TwoLinesCase {
    const char* name;
    TwoLinesTexts texts;  // A1, B1, C1, A2, B2, C2
    const char* intersection;
    const char* angle;
};

class TwoLinesResults : public ::testing::TestWithParam<TwoLinesCase> {};

TEST_P(TwoLinesResults, GiveTheIntersectionAndTheAngle)
{
    const TwoLinesAnswer answer = solveTwoLines(GetParam().texts);
    // The streamed refusal text is only evaluated when the assertion fails, that is, when a
    // refusal is present.
    ASSERT_FALSE(answer.refusal) << answer.refusal->text;
    EXPECT_EQ(answer.intersection, GetParam().intersection);
    EXPECT_EQ(answer.angle, GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoLinesResults, ::testing::Values(
    TwoLinesCase{"defaults", {}, "交点  无交点(平行)", "夹角  0(平行)"},
    TwoLinesCase{"axes", {"0", "1", "0", "1", "0", "0"}, "交点  (0,0)", "夹角  pi/2"},
    TwoLinesCase{"axes other way", {"1", "0", "0", "0", "1", "0"}, "交点  (0,0)", "夹角  pi/2"},
    TwoLinesCase{"line 1 vertical", {"1", "0", "-3", "1", "-1", "0"}, "交点  (3,3)", "夹角  直线 1 斜率不存在"},
    TwoLinesCase{"line 2 vertical", {"1", "-1", "0", "1", "0", "-3"}, "交点  (3,3)", "夹角  直线 2 斜率不存在"},
    TwoLinesCase{"both vertical", {"1", "0", "0", "1", "0", "-1"}, "交点  无交点(平行)", "夹角  直线 1 斜率不存在"},
    TwoLinesCase{"y=0 to y=x", {"0", "1", "0", "1", "-1", "0"}, "交点  (0,0)", "夹角  arctg 1"},
    TwoLinesCase{"y=x to y=0", {"1", "-1", "0", "0", "1", "0"}, "交点  (0,0)", "夹角  pi-arctg 1"},
    TwoLinesCase{"y=x to y=2x", {"1", "-1", "0", "2", "-1", "0"}, "交点  (0,0)", "夹角  arctg 0.333333333333333"},
    // Perpendicular lines off the axes: 1 + k1·k2 = 0.
    TwoLinesCase{"perpendicular off the axes", {"1", "-1", "0", "1", "1", "-2"}, "交点  (1,1)", "夹角  pi/2"},
    TwoLinesCase{"perpendicular y=x and y=-x", {"1", "-1", "0", "1", "1", "0"}, "交点  (0,0)", "夹角  pi/2"},
    TwoLinesCase{"perpendicular slopes 3 and -1/3", {"3", "-1", "0", "1", "3", "0"}, "交点  (0,0)", "夹角  pi/2"},
    TwoLinesCase{"same slope apart", {"2", "-1", "0", "2", "-1", "5"}, "交点  无交点(平行)", "夹角  0(平行)"},
    // Three decimals, halves to even on the thousandfold.
    TwoLinesCase{"one third", {"3", "0", "-1", "0", "3", "-2"}, "交点  (0.333,0.667)", "夹角  pi/2"},
    TwoLinesCase{"half a thousandth", {"1", "0", "-0.0005", "0", "1", "-0.0015"}, "交点  (0,0.002)", "夹角  pi/2"},
    TwoLinesCase{"two and a half thousandths", {"2", "0", "-0.005", "0", "1", "0.0025"}, "交点  (0.002,-0.002)",
                 "夹角  pi/2"},
    TwoLinesCase{"a half", {"2", "0", "-1", "0", "1", "-2"}, "交点  (0.5,2)", "夹角  pi/2"},
    TwoLinesCase{"small negative rounds to zero", {"1", "0", "0.0004", "0", "1", "0"}, "交点  (0,0)", "夹角  pi/2"},
    // No 16-bit limit on the thousandfold.
    TwoLinesCase{"far from the origin", {"1", "0", "-40000", "1", "-1", "0"}, "交点  (40000,40000)",
                 "夹角  直线 1 斜率不存在"},
    TwoLinesCase{"very far", {"1", "0", "-1E+300", "0", "1", "1E+300"}, "交点  (1E+300,-1E+300)", "夹角  pi/2"}),
    [](const auto& info) { return zel::testing::paramName(info.index, info.param.name); });

struct RefusalCase {
    const char* name;
    TwoLinesTexts texts;
    const char* message;
};

class TwoLinesRefusals : public ::testing::TestWithParam<RefusalCase> {};

// In the last case the slope −A1/B1 = −1E+300/1E-300 = −1E+600 is beyond the double range, so the
// answer is refused even though every text reads.
TEST_P(TwoLinesRefusals, StopAtTheFirstFault)
{
    const TwoLinesAnswer answer = solveTwoLines(GetParam().texts);
    ASSERT_TRUE(answer.refusal);
    EXPECT_EQ(answer.refusal->title, "数值错误");
    EXPECT_EQ(answer.refusal->text, GetParam().message);
    // Both texts stay empty on any refusal; the UI test shows the dialog keeping its old labels
    // then.
    EXPECT_EQ(answer.intersection, "");
    EXPECT_EQ(answer.angle, "");
}

// A1, A2, B1, B2, C1, C2, then the lines themselves.
INSTANTIATE_TEST_SUITE_P(Cases, TwoLinesRefusals, ::testing::Values(
    RefusalCase{"A1 empty C2 letters", {"", "1", "0", "1", "1", "c"}, "请输入直线 1 正确的 A1 的值"},
    RefusalCase{"A2 before B1", {"1", "b", "0", "a", "1", "0"}, "请输入直线 2 正确的 A2 的值"},
    RefusalCase{"B1 before B2", {"1", "b", "0", "1", "b", "0"}, "请输入直线 1 正确的 B1 的值"},
    RefusalCase{"B2", {"1", "1", "0", "1", "", "0"}, "请输入直线 2 正确的 B2 的值"},
    RefusalCase{"C1 before C2", {"1", "1", "c", "1", "1", "c"}, "请输入直线 1 正确的 C1 的值"},
    RefusalCase{"C2", {"1", "1", "0", "1", "1", "1-"}, "请输入直线 2 正确的 C2 的值"},
    RefusalCase{"line 1 no line", {"0", "0", "1", "1", "1", "0"}, "A1,B1 不能同时为0"},
    RefusalCase{"line 2 no line", {"1", "1", "0", "0", "0", "1"}, "A2,B2 不能同时为0"},
    RefusalCase{"both no line", {"0", "0", "1", "0", "0", "1"}, "A1,B1 不能同时为0"},
    RefusalCase{"slope beyond the double range", {"1E+300", "1E-300", "0", "1", "-1", "0"}, "计算结果超出数值范围"}),
    [](const auto& info) { return zel::testing::paramName(info.index, info.param.name); });

// The thousandfold of a/b is rounded half to even: 1/3 gives 333.33 → 0.333, 0.0005 gives 0.5 → 0,
// and ±0.0015 gives ±1.5 → ±2. 40000 is 40,000,000 thousandths, past 16 bits, yet it is kept.
// 1E+300/1E-300 overflows and the result is infinite.
TEST(RoundToThousandths, RoundsTheThousandfoldHalfToEven)
{
    EXPECT_EQ(roundToThousandths(1, 3), 0.333);
    EXPECT_EQ(roundToThousandths(2, 3), 0.667);
    EXPECT_EQ(roundToThousandths(0.0005, 1), 0);
    EXPECT_EQ(roundToThousandths(0.0015, 1), 0.002);
    EXPECT_EQ(roundToThousandths(-0.0015, 1), -0.002);
    EXPECT_EQ(roundToThousandths(0.003, 2), 0.002);  // 1.5 -> 2
    EXPECT_EQ(roundToThousandths(40000, 1), 40000);
    EXPECT_TRUE(std::isinf(roundToThousandths(1E+300, 1E-300)));
}

}  // namespace
}  // namespace zel
