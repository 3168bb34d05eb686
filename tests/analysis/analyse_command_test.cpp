// zelgraph-calc --analyse --json on the functions of the school textbook:
// every property against the known answer, read back from the JSON.

#include "json_value.h"

#include <gtest/gtest.h>

#include "analysis_json.h"
#include "command_run.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

using namespace zel::analysis_json;
using CalcRun = zel::testing::CommandRun;

CalcRun calc(const std::string& args)
{
    return zel::testing::runCommand(std::string("'") + ZELGRAPH_CALC + "' " + args + " 2>&1");
}

JsonValue analyse(const std::string& args) { return analysisOf(ZELGRAPH_CALC, args); }

struct Case {
    const char* args;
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
};

void check(const Case& c) { expectProperties(analyse(c.args), c, c.args); }

}  // namespace

// Periodic functions: families over the whole line.
TEST(AnalyseCommand, PeriodicFunctionsGiveFamilies)
{
    const Case cases[] = {
        {"'2sin(2x+pi/3)'", "(-∞,+∞)", "[-2,2]", "neither", "π", "[-5π/12,π/12]+kπ", "[π/12,7π/12]+kπ",
         "-π/6+kπ/2", "min(-5π/12,-2)+kπ max(π/12,2)+kπ", "2", "-2", "-π/6+kπ/2", "√3", ""},
        {"'tan(x/2)'", "(-π,π)+k2π", "(-∞,+∞)", "odd", "2π", "(-π,π)+k2π", "", "0+k2π", "", "null", "null", "0+k2π",
         "0", "x=π+k2π"},
        {"'tan(10x)'", "(-π/20,π/20)+kπ/10", "(-∞,+∞)", "odd", "π/10", "(-π/20,π/20)+kπ/10", "", "0+kπ/10", "",
         "null", "null", "0+kπ/10", "0", "x=π/20+kπ/10"},
        {"'abs(sinx)+abs(cosx)'", "(-∞,+∞)", "[1,√2]", "even", "π/2", "[0,π/4]+kπ/2", "[-π/4,0]+kπ/2", "",
         "min(0,1)+kπ/2 max(π/4,√2)+kπ/2", "√2", "1", "", "1", ""},
        {"'(sinx)^2'", "(-∞,+∞)", "[0,1]", "even", "π", "[0,π/2]+kπ", "[-π/2,0]+kπ", "0+kπ",
         "min(0,0)+kπ max(π/2,1)+kπ", "1", "0", "π/4+kπ/2", "0", ""},
        {"'ln(sinx)'", "(0,π)+k2π", "(-∞,0]", "neither", "2π", "(0,π/2]+k2π", "[π/2,π)+k2π", "π/2+k2π",
         "max(π/2,0)+k2π", "0", "null", "", "null", "x=0+kπ"},
        // Inflections at kπ and ±arctan√2 + kπ: families of the half period.
        {"'sin(x)^3'", "(-∞,+∞)", "[-1,1]", "odd", "2π", "[-π/2,π/2]+k2π", "[π/2,3π/2]+k2π", "0+kπ",
         "min(-π/2,-1)+k2π max(π/2,1)+k2π", "1", "-1", "-0.955317+kπ 0+kπ 0.955317+kπ", "0", ""},
        // A flat inflection at 0 (f'' ~ x³ there) still lands on kπ.
        {"'sin(x)/(2+cos(x))'", "(-∞,+∞)", "[-√3/3,√3/3]", "odd", "2π", "[-2π/3,2π/3]+k2π", "[2π/3,4π/3]+k2π",
         "0+kπ", "min(-2π/3,-√3/3)+k2π max(2π/3,√3/3)+k2π", "√3/3", "-√3/3", "0+kπ", "0", ""},
        // 2cos x with holes at kπ: the bounds ±2 are approached, never taken.
        {"'sin(2x)/sin(x)'", "(-π,0)+k2π (0,π)+k2π", "(-2,2)", "even", "2π", "(-π,0)+k2π", "(0,π)+k2π", "π/2+kπ", "",
         "null", "null", "π/2+kπ", "null", ""},
        {"--a 3 'a*cos(x)'", "(-∞,+∞)", "[-3,3]", "even", "2π", "[-π,0]+k2π", "[0,π]+k2π", "π/2+kπ",
         "max(0,3)+k2π min(π,-3)+k2π", "3", "-3", "π/2+kπ", "3", ""},
    };
    for (const Case& c : cases) check(c);
}

// Quotients of polynomials: every point on the whole line, exactly.
TEST(AnalyseCommand, RationalFunctionsOnTheWholeLine)
{
    const Case cases[] = {
        {"'x+1/x'", "(-∞,0) (0,+∞)", "(-∞,-2] [2,+∞)", "odd", "null", "(-∞,-1] [1,+∞)", "[-1,0) (0,1]", "",
         "max(-1,-2) min(1,2)", "null", "null", "", "null", "x=0; y=1x+0"},
        {"'(2x+1)/(x-1)'", "(-∞,1) (1,+∞)", "(-∞,2) (2,+∞)", "neither", "null", "", "(-∞,1) (1,+∞)", "-1/2", "",
         "null", "null", "", "-1", "x=1; y=2"},
        {"'x^3-3x'", "(-∞,+∞)", "(-∞,+∞)", "odd", "null", "(-∞,-1] [1,+∞)", "[-1,1]", "-√3 0 √3",
         "max(-1,2) min(1,-2)", "null", "null", "0", "0", ""},
        {"'x^2-2x'", "(-∞,+∞)", "[-1,+∞)", "neither", "null", "[1,+∞)", "(-∞,1]", "0 2", "min(1,-1)", "null", "-1",
         "", "0", ""},
        {"'1/(x^2+1)'", "(-∞,+∞)", "(0,1]", "even", "null", "(-∞,0]", "[0,+∞)", "", "max(0,1)", "1", "null",
         "-√3/3 √3/3", "1", "y=0"},
        // A hole, not a pole: (x^2-1)/(x-1) is x+1 without x = 1.
        // Its graph lies on the line y = x + 1: the line is no asymptote.
        {"'(x^2-1)/(x-1)'", "(-∞,1) (1,+∞)", "(-∞,2) (2,+∞)", "neither", "null", "(-∞,1) (1,+∞)", "", "-1", "",
         "null", "null", "", "1", ""},
        // Two roots a thousandth apart, and the minimum between them.
        {"'(x-1)(x-1.001)'", "(-∞,+∞)", "[-2.5e-07,+∞)", "neither", "null", "[1.0005,+∞)", "(-∞,1.0005]",
         "1 1001/1000", "min(1.0005,-2.5e-07)", "null", "-2.5e-07", "", "1001/1000", ""},
        {"'x-x'", "(-∞,+∞)", "[0,0]", "both", "undecided", "", "", "", "", "0", "0", "", "0", ""},
    };
    for (const Case& c : cases) check(c);
}

// Other functions: the lists cover the window, the domain is exact when its
// conditions are on polynomials.
TEST(AnalyseCommand, OtherFunctionsWithinTheWindow)
{
    const Case cases[] = {
        {"'ln(x^2-1)'", "(-∞,-1) (1,+∞)", "(-∞,ln99]", "even", "null", "(1,10]", "[-10,-1)", "-√2 √2", "",
         "ln99", "null", "", "null", "x=-1; x=1"},
        // Defined at one point only.
        {"'sqr(x-1)+sqr(1-x)'", "[1,1]", "[0,0]", "neither", "null", "", "", "1", "", "0", "0", "", "null", ""},
        {"'sinx/x'", "(-∞,0) (0,+∞)", "[-0.217234,1)", "even", "null",
         "[-10,-7.72525] [-4.49341,0) [4.49341,7.72525]", "[-7.72525,-4.49341] (0,4.49341] [7.72525,10]",
         "-3π -2π -π π 2π 3π", "max(-7.72525,0.128375) min(-4.49341,-0.217234) min(4.49341,-0.217234) max(7.72525,0.128375)",
         "null", "-0.217234", "-9.20584 -5.94037 -2.08158 2.08158 5.94037 9.20584", "null", "y=0"},
        {"'abs(x^2-4)' -3 3.5", "(-∞,+∞)", "[0,33/4]", "even", "null", "[-2,0] [2,7/2]", "[-3,-2] [0,2]", "-2 2",
         "min(-2,0) max(0,4) min(2,0)", "33/4", "0", "", "4", ""},
        {"'abs(3x-1)'", "(-∞,+∞)", "[0,31]", "neither", "null", "[1/3,10]", "[-10,1/3]", "1/3", "min(1/3,0)", "31",
         "0", "", "1", ""},
        {"'x*e^x' -5 5", "(-∞,+∞)", "[-1/e,5e^5]", "neither", "null", "[-1,5]", "[-5,-1]", "0", "min(-1,-1/e)",
         "5e^5", "-1/e", "-2", "0", "y=0"},
        {"'arctan(x)' -1 1", "(-∞,+∞)", "[-π/4,π/4]", "odd", "null", "[-1,1]", "", "0", "", "π/4", "-π/4", "0",
         "0", "y=-π/2; y=π/2"},
        {"'e^x' -1 1", "(-∞,+∞)", "[1/e,e]", "neither", "null", "[-1,1]", "", "", "", "e", "1/e", "", "1", "y=0"},
        // A bounded domain inside the window: the lists are complete.
        {"'arcsin(x)'", "[-1,1]", "[-π/2,π/2]", "odd", "null", "[-1,1]", "", "0", "", "π/2", "-π/2", "0", "0", ""},
        {"'sqr(4-x^2)'", "[-2,2]", "[0,2]", "even", "null", "[-2,0]", "[0,2]", "-2 2", "max(0,2)", "2", "0", "",
         "2", ""},
        // Neither a period nor an asymptote can be settled for x + sin x.
        {"'x+sinx' -1 1", "(-∞,+∞)", "[-1.84147,1.84147]", "odd", "undecided", "[-1,1]", "", "0", "", "1.84147",
         "-1.84147", "0", "0", "∞?"},
    };
    for (const Case& c : cases) check(c);
}

// x^(1/3) follows what the calculator gives for a negative base.
TEST(AnalyseCommand, CubeRootFollowsThePowerOfANegativeBase)
{
    const bool negativeBase = calc("'x^(1/3)' -8").out == "-2\n";
    const JsonValue v = analyse("'x^(1/3)'");
    EXPECT_EQ(intervalsText(v["domain"]), negativeBase ? "(-∞,+∞)" : "[0,+∞)");
    EXPECT_EQ(v["parity"].text, negativeBase ? "odd" : "neither");
    EXPECT_EQ(pointsText(v["zeros"]), "0");
    EXPECT_EQ(numberText(v["period"]), "null");
}

// Where the finder cannot follow the function (sin(1/x) near 0) or the
// function jumps inside its domain ("\"), the lists and the range are
// undecided rather than guessed.
TEST(AnalyseCommand, ListsItCannotTrustAreUndecided)
{
    for (const char* args : {"'sin(1/x)' -1 1", "'x\\1' -3 3"}) {
        const JsonValue v = analyse(args);
        EXPECT_FALSE(v["lists_decided"].boolean) << args;
        for (const char* key : {"increasing", "decreasing", "zeros", "extrema", "inflections", "range", "maximum"})
            EXPECT_EQ(v[key].text, "undecided") << args << " " << key;
    }
    EXPECT_EQ(analyse("'sin(1/x)' -1 1")["parity"].text, "odd");
    EXPECT_TRUE(analyse("'sinx'")["lists_decided"].boolean);
}

TEST(AnalyseCommand, WindowAndScopeSayWhatTheListsCover)
{
    JsonValue v = analyse("'sinx/x' -7.06 7.06");
    EXPECT_EQ(v["scope"].text, "window");
    EXPECT_DOUBLE_EQ(v["window"]["from"]["value"].number, -7.06);
    EXPECT_DOUBLE_EQ(v["window"]["to"]["value"].number, 7.06);
    v = analyse("'x^2'");
    EXPECT_EQ(v["scope"].text, "whole");
    EXPECT_TRUE(v["window"]["from"].isNull());
    v = analyse("'sinx'");
    EXPECT_EQ(v["scope"].text, "families");
}

TEST(AnalyseCommand, TextLinesInTheTextbooksOrder)
{
    const CalcRun r = calc("--analyse 'tan(x/2)'");
    EXPECT_EQ(r.status, 0);
    const char* expected[] = {"定义域：{x | x ≠ 2kπ + π, k∈Z}\n", "值域：R\n", "奇偶性：奇函数\n",
                              "周期性：最小正周期 T = 2π\n", "增区间：(-π + 2kπ, π + 2kπ), k∈Z\n",
                              "零点：x = 2kπ, k∈Z\n", "渐近线：x = π + 2kπ (k∈Z)\n"};
    std::size_t at = 0;
    for (const char* line : expected) {
        const std::size_t found = r.out.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << r.out;
        if (found != std::string::npos) at = found;
    }
    EXPECT_NE(calc("--analyse 'tan(x)+cot(x)'").out.find("定义域：{x | x ≠ kπ/2, k∈Z}\n"), std::string::npos);
    const CalcRun w = calc("--analyse 'sinx/x' -7.06 7.06");
    EXPECT_NE(w.out.find("零点：x = -2π ≈ -6.28319；x = -π ≈ -3.14159；x = π ≈ 3.14159；x = 2π ≈ 6.28319（在 -7.06 ≤ x ≤ 7.06 内）"),
              std::string::npos)
        << w.out;
}

TEST(AnalyseCommand, RefusesWhatItCannotRead)
{
    struct Bad {
        const char* args;
        int status;
    };
    for (const Bad& b : {Bad{"--analyse 'sin('", 1}, Bad{"--analyse ''", 1}, Bad{"--analyse x 3 1", 2},
                         Bad{"--analyse x 1", 2}, Bad{"--json x 1", 2}, Bad{"--analyse x --zeros", 2},
                         Bad{"--analyse x abc 1", 1}})
        EXPECT_EQ(calc(b.args).status, b.status) << b.args;
}

// A piecewise definition whose conditions do not compare x with a number
// is not studied piece by piece: its properties are undecided, never
// guessed; its value at 0 is still its y-intercept.
TEST(AnalyseCommand, APiecewiseFunctionIsLeftUndecided)
{
    const JsonValue v = analyse("'{x+1, x^2<1; x^2, x^2>=1}'");
    EXPECT_EQ(numberText(v["domain"]), "undecided");
    EXPECT_EQ(numberText(v["range"]), "undecided");
    EXPECT_EQ(v["parity"].text, "undecided");
    EXPECT_EQ(numberText(v["period"]), "undecided");
    EXPECT_EQ(numberText(v["y_intercept"]), "1");
    EXPECT_EQ(numberText(v["boundaries"]), "undecided");
}
