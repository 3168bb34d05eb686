// zelgraph-calc --analyse --json on the piecewise functions of the school
// textbook: every property against the known answer, read back from the
// JSON, with the continuity at each boundary.

#include "json_value.h"

#include <gtest/gtest.h>

#include "analysis_json.h"
#include "command_run.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace zel::analysis_json;

JsonValue analysed(const std::string& expression) { return analysisOf(ZELGRAPH_CALC, "'" + expression + "'"); }

// "0:continuous 1:discontinuous"
std::string joins(const JsonValue& list)
{
    if (list.kind == JsonValue::Kind::String) return list.text;
    std::string s;
    for (const JsonValue& j : list.items) s += (s.empty() ? "" : " ") + numberText(j["x"]) + ":" + j["continuity"].text;
    return s;
}

struct PiecewiseCase {
    const char* expression;
    const char* domain;
    const char* range;
    const char* parity;
    const char* period;
    const char* increasing;
    const char* decreasing;
    const char* zeros;
    const char* extrema;
    const char* maximum;
    const char* minimum;
    const char* inflections;
    const char* yIntercept;
    const char* asymptotes;
    const char* boundaries;
};

TEST(PiecewiseAnalysis, TextbookPiecewiseFunctions)
{
    const PiecewiseCase cases[] = {
        // A jump at 0; the value there is a local minimum.
        {"{x+1, x<0; x^2, x>=0}", "(-∞,+∞)", "(-∞,+∞)", "neither", "null", "(-∞,0) [0,+∞)", "", "-1 0", "min(0,0)",
         "null", "null", "", "0", "", "0:discontinuous"},
        // |x|: even, continuous with a corner.
        {"{-x, x<0; x, x>=0}", "(-∞,+∞)", "[0,+∞)", "even", "null", "[0,+∞)", "(-∞,0]", "0", "min(0,0)", "null", "0", "",
         "0", "", "0:continuous"},
        // Continuous with a corner at 1, which belongs to the falling piece:
        // the rising interval holds up to 1 itself.
        {"{x^2, x<1; 2-x, x>=1}", "(-∞,+∞)", "(-∞,+∞)", "neither", "null", "[0,1]", "(-∞,0] [1,+∞)", "0 2",
         "min(0,0) max(1,1)", "null", "null", "", "0", "", "1:continuous"},
        // x|x| - 2x: odd, the monotonic intervals run across 0, which is an inflection.
        {"{x^2-2x, x>=0; -x^2-2x, x<0}", "(-∞,+∞)", "(-∞,+∞)", "odd", "null", "(-∞,-1] [1,+∞)", "[-1,1]", "-2 0 2",
         "max(-1,1) min(1,-1)", "null", "null", "0", "0", "", "0:continuous"},
        // Continuous and smooth at 1: the increasing interval joins there.
        {"{x^2, x<1; 2x-1, x>=1}", "(-∞,+∞)", "[0,+∞)", "neither", "null", "[0,+∞)", "(-∞,0]", "0", "min(0,0)", "null",
         "0", "", "0", "", "1:continuous"},
        // A jump down at 1; rising on both sides but not across.
        {"{x+1, x<1; x-1, x>=1}", "(-∞,+∞)", "(-∞,+∞)", "neither", "null", "(-∞,1) [1,+∞)", "", "-1 1", "min(1,0)",
         "null", "null", "", "1", "", "1:discontinuous"},
        // A gap in the domain: no boundary with values on both sides.
        {"{x, x<-1; x^2, 1<x<=2}", "(-∞,-1) (1,2]", "(-∞,-1) (1,4]", "neither", "null", "(-∞,-1) (1,2]", "", "", "",
         "4", "null", "", "null", "", ""},
        // The sign function.
        {"{1, x>0; 0, 0<=x<=0; -1, x<0}", "(-∞,+∞)", "[-1,-1] [0,0] [1,1]", "odd", "undecided", "", "", "0", "", "1",
         "-1", "", "0", "", "0:discontinuous"},
        // A pole at the boundary and a horizontal asymptote to the left.
        {"{1/x, x<0; x, x>=0}", "(-∞,+∞)", "(-∞,+∞)", "neither", "null", "[0,+∞)", "(-∞,0)", "0", "", "null", "null", "",
         "0", "x=0; y=0", "0:discontinuous"},
        // Two unbounded quotients joined at 2 without a value there.
        {"{(x^2-4)/(x-2), x<2; x+2, x>2}", "(-∞,2) (2,+∞)", "(-∞,4) (4,+∞)", "neither", "null", "(-∞,2) (2,+∞)", "",
         "-2", "", "null", "null", "", "2", "", "2:discontinuous"},
        // The derivative of a corner: no value at the corner.
        {"({x^2, x<0; 2x, x>=0})′", "(-∞,0) (0,+∞)", "(-∞,0) [2,2]", "neither", "null", "(-∞,0)", "", "", "", "2",
         "null", "", "null", "", "0:discontinuous"},
    };
    for (const PiecewiseCase& c : cases) {
        const JsonValue v = analysed(c.expression);
        EXPECT_EQ(v["scope"].text, "whole") << c.expression;
        expectProperties(v, c, c.expression);
        EXPECT_EQ(joins(v["boundaries"]), c.boundaries) << c.expression;
    }
}

// A piece that is not a quotient of polynomials: the lists cover the window.
TEST(PiecewiseAnalysis, OtherPiecesAreStudiedInTheWindow)
{
    const JsonValue v = analysed("{2^x, x<=0; lnx/ln2, x>0}");
    EXPECT_EQ(v["scope"].text, "window");
    EXPECT_EQ(intervalsText(v["domain"]), "[-10,10]");
    EXPECT_EQ(v["parity"].text, "neither");
    EXPECT_EQ(intervalsText(v["increasing"]), "[-10,0] (0,10]");
    EXPECT_EQ(pointsText(v["zeros"]), "1");
    // 2^x rises to 1 at 0, the logarithm falls away to -∞ beside it.
    EXPECT_EQ(extremaText(v["extrema"]), "max(0,1)");
    EXPECT_EQ(asymptotesText(v["asymptotes"]), "x=0; ∞?");
    EXPECT_EQ(joins(v["boundaries"]), "0:discontinuous");

    const JsonValue s = analysed("{sinx, x<0; x, x>=0}");
    EXPECT_EQ(intervalsText(s["range"]), "[-1,10]");
    EXPECT_EQ(pointsText(s["zeros"]), "-3π -2π -π 0");
    EXPECT_EQ(joins(s["boundaries"]), "0:continuous");
}

// What cannot be told stays undecided: a piece that is 0 all along a
// stretch has zeros without end.
TEST(PiecewiseAnalysis, ZeroAlongAStretchIsNotAList)
{
    const JsonValue v = analysed("{0, x<0; x, x>=0}");
    EXPECT_FALSE(v["lists_decided"].boolean);
    EXPECT_EQ(pointsText(v["zeros"]), "undecided");
    EXPECT_EQ(intervalsText(v["domain"]), "(-∞,+∞)");
}

// The lines the panel and the command show: the continuity at the
// boundaries and single values gathered into one set.
TEST(PiecewiseAnalysis, ReportLines)
{
    struct Lines {
        const char* expression;
        std::vector<std::string> shown;
    };
    const Lines cases[] = {
        {"{1, x>0; 0, 0<=x<=0; -1, x<0}", {"值域：{-1, 0, 1}\n", "奇偶性：奇函数\n", "连续性：在 x = 0 处不连续\n"}},
        {"{x^2, x<1; 2x-1, x>=1}", {"增区间：[0, +∞)\n", "连续性：在 x = 1 处连续\n"}},
        {"{x+1, x<0; x^2, 0<=x<1; 2-x, x>=1}", {"连续性：在 x = 0 处不连续；在 x = 1 处连续\n", "极大值：x = 1 时，y = 1\n"}},
        {"{x, x<-1; x^2, 1<x<=2}", {"定义域：(-∞, -1) ∪ (1, 2]\n", "连续性：没有两侧都有定义的分段点\n"}},
        {"{x+1, x^2<1; x^2, x^2>=1}", {"定义域：无法确定\n", "连续性：无法确定\n"}},
        // Within the window only: the boundary at 20 lies outside it.
        {"{sinx, x<0; x, 0<=x<20; 1, x>=20}", {"连续性：在 x = 0 处连续（在 -10 ≤ x ≤ 10 内）\n"}},
    };
    for (const Lines& c : cases) {
        const zel::testing::CommandRun r =
            zel::testing::runCommand(std::string("'") + ZELGRAPH_CALC + "' --analyse '" + c.expression + "' 2>&1");
        EXPECT_EQ(r.status, 0) << c.expression;
        for (const std::string& line : c.shown) EXPECT_NE(r.out.find(line), std::string::npos) << c.expression << "\n" << r.out;
    }
    // A function that is not piecewise has no such line.
    EXPECT_EQ(zel::testing::runCommand(std::string("'") + ZELGRAPH_CALC + "' --analyse 'x^2' 2>&1").out.find("连续性"),
              std::string::npos);
}

}  // namespace
