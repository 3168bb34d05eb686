// Runs the zelgraph-calc program and reads what it prints.

#include <gtest/gtest.h>

#include "command_run.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

using CalcRun = zel::testing::CommandRun;

// Runs zelgraph-calc with the arguments (already shell-quoted); standard
// error is folded into the output, or with `errors` "2>/dev/null" left out.
CalcRun calc(const std::string& args, const char* errors = "2>&1")
{
    // The program path is wrapped in single quotes while args go in unchanged, so each test quotes
    // its own expressions for the shell. The returned run holds the captured output and the exit
    // status.
    return zel::testing::runCommand(std::string("'") + ZELGRAPH_CALC + "' " + args + " " + errors);
}

TEST(ZelgraphCalc, PrintsTheResultBoxText)
{
    struct Case { const char* args; const char* out; };
    // A result with no value or a formula error still exits with 0. The parameter a is 0 unless
    // --a sets it, before or after the other arguments, so ax at 3 gives 0, 6 with a = 2 and -1.5
    // with a = -0.5. A trailing prime takes the derivative: (x^3-3x)' at 2 is 3·4 − 3 = 9.
    for (const Case& c : {Case{"'x^2' 3", "9\n"}, Case{"'2sinx' 0.5", ".958851077208406\n"},
                          Case{"'log(x)' 0", "no\n"}, Case{"'1/x' 0", "公式有错误\n"},
                          Case{"ax 3", "0\n"}, Case{"--a 2 ax 3", "6\n"}, Case{"ax 3 --a -0.5", "-1.5\n"},
                          Case{"'-x^2' 3", "-9\n"}, Case{"\"(x^3-3x)'\" 2", "9\n"},
                          Case{"\"(lnx)'\" 0.5", "2\n"}, Case{"\"(lnx)'\" -1", "no\n"}, Case{"\"(1/x)'\" 0", "公式有错误\n"}}) {
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
}

TEST(ZelgraphCalc, PrintsTheMessageOfARefusalAndFails)
{
    CalcRun r = calc("x abc");
    EXPECT_EQ(r.out, "X 的值不正确\n");
    EXPECT_EQ(r.status, 1);
    // A refused input exits with 1, unlike a wrong command line, which exits with 2. The detail
    // line counts positions from 1, and 's', 'i', 'n', ' ' make the space the 4th character.
    r = calc("'sin x' 1");
    EXPECT_EQ(r.out, "程序无法识别输入的表达式，请检查表达式是否正确。\n第 4 个字符：表达式中间不能有空格\n");
    EXPECT_EQ(r.status, 1);
}

// The forms the editor reads, read the same way.
TEST(ZelgraphCalc, ReadsWhatStudentsType)
{
    struct Case { const char* args; const char* out; };
    // Full-width letters, digits and operators, ², √, |x|, ×, ÷ and π are all read. arcsin of 2
    // lies outside its domain and prints the no-value result, while 2arctan(1) is π/2.
    for (const Case& c : {Case{"'ｓｉｎ２ｘ' 0.25", "0.479425538604203\n"}, Case{"'x²＋1' 3", "10\n"},
                          Case{"'|x|' -2", "2\n"}, Case{"'√x' 9", "3\n"}, Case{"'sqrt(x)' 4", "2\n"},
                          Case{"'lgx' 100", "2\n"}, Case{"'x^-1' 4", ".25\n"},
                          Case{"'2^-x' 1", ".5\n"}, Case{"'arcsinx' 2", "no\n"},
                          Case{"'2arctanx' 1", "1.5707963267949\n"}, Case{"'3×2÷x' 4", "1.5\n"},
                          Case{"'πx' 1", "3.14159265358979\n"}}) {
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
    }
    // An unknown function name is refused before any table row is printed, and the detail line
    // names it.
    const CalcRun r = calc("'sinh(x)' --table 0 1 1");
    EXPECT_EQ(r.out, "程序无法识别输入的表达式，请检查表达式是否正确。\n未知的函数名 'sinh'\n");
    EXPECT_EQ(r.status, 1);
}

TEST(ZelgraphCalc, PrintsATableOfValues)
{
    // Table mode prints x and the result per row, separated by a tab, with no heading: 0 to 0.3 by
    // 0.1 gives four rows. A downward step works the same way, and a row without a value is
    // printed while the rows after it go on.
    CalcRun r = calc("'x^2' --table 0 0.3 0.1");
    EXPECT_EQ(r.out, "0\t0\n0.1\t.01\n0.2\t.04\n0.3\t.09\n");
    EXPECT_EQ(r.status, 0);
    r = calc("'1/x' --table 1 -1 -1");
    EXPECT_EQ(r.out, "1\t1\n0\t公式有错误\n-1\t-1\n");
    r = calc("'sqrx' --table -1 1 1 --a 2");
    EXPECT_EQ(r.out, "-1\tno\n0\t0\n1\t1\n");
}

TEST(ZelgraphCalc, RejectsAWrongCommandLine)
{
    // Exit status 2 covers no arguments, an expression without x, a table with only two numbers, a
    // zero step, a step pointing away from the end (0 to 1 by -1), and --a without its value.
    EXPECT_EQ(calc("").status, 2);
    EXPECT_EQ(calc("x").status, 2);
    EXPECT_EQ(calc("x --table 0 1").status, 2);
    EXPECT_EQ(calc("x --table 0 1 0").status, 2);
    EXPECT_EQ(calc("x --table 0 1 -1").status, 2);
    EXPECT_EQ(calc("x 1 --a").status, 2);
}

TEST(ZelgraphCalc, PrintsKeyPointsOnePerLine)
{
    struct Case { const char* args; const char* out; };
    // Zeros print x and 0, extrema print x, y and a kind label, and intersections print x and y,
    // one point per line. tan on 1..2 changes sign across its pole at π/2 ≈ 1.571 yet has no zero,
    // so nothing prints. The zeros 1 and 1.001 stay apart, and their minimum at 1.0005 is −0.0005²
    // = −2.5e-7, printed with rounding noise.
    for (const Case& c : {Case{"--zeros 'x^2-2' -5 5", "-1.4142135623731\t0\n1.4142135623731\t0\n"},
                          Case{"--zeros 'tanx' 1 2", ""},
                          Case{"--zeros 'ax-1' 0 5 --a 2", "0.5\t0\n"},
                          Case{"--extrema 'x^3-3x' -3 3", "-1\t2\t极大值\n1\t-2\t极小值\n"},
                          Case{"--intersect 'x^2' 'x+2' -5 5", "-1\t1\n2\t4\n"},
                          // corners, close zeros and a corner that touches
                          Case{"--zeros 'abs(3x-1)' -10 10", "0.333333333333333\t0\n"},
                          Case{"--extrema 'abs(x^2-4)' -3 3.5", "-2\t0\t极小值\n0\t4\t极大值\n2\t0\t极小值\n"},
                          Case{"--zeros 'abs(x^2-4)' -3 3.5", "-2\t0\n2\t0\n"},
                          Case{"--zeros '(x-1)(x-1.001)' -5 5", "1\t0\n1.001\t0\n"},
                          Case{"--extrema '(x-1)(x-1.001)' -5 5", "1.0005\t-2.49999999999945E-07\t极小值\n"},
                          Case{"--intersect 'abs(x)' 'x^2' -7.06 7.06", "-1\t1\n0\t0\n1\t1\n"},
                          Case{"--extrema 'tanx' -4 4", ""}, Case{"--extrema '1/x^2' -3 3.3", ""}}) {
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
}

TEST(ZelgraphCalc, RefusesKeyPointsOfABadExpressionOrRange)
{
    // In a key-point mode a bad expression prints only the first line of the message, without the
    // detail line.
    CalcRun r = calc("--zeros 'sin x' 0 1");
    EXPECT_EQ(r.out, "程序无法识别输入的表达式，请检查表达式是否正确。\n");
    EXPECT_EQ(r.status, 1);
    // A reversed range, a missing bound, a single expression for --intersect and two modes at once
    // are command-line errors (2). A bound that is not a number is a refused value (1).
    EXPECT_EQ(calc("--zeros x 1 0").status, 2);
    EXPECT_EQ(calc("--zeros x 0").status, 2);
    EXPECT_EQ(calc("--intersect x 0 1").status, 2);
    EXPECT_EQ(calc("--zeros --extrema x 0 1").status, 2);
    EXPECT_EQ(calc("--zeros x zero 1").status, 1);
}

}  // namespace

namespace {

// Flat and wild functions, and ranges as wide as the doubles reach.
TEST(ZelgraphCalc, KeyPointListsSayWhatTheyAreBeyondTheirPoints)
{
    struct Case { const char* args; const char* out; };
    // A function that is zero everywhere, or two curves that coincide, print one line saying so
    // instead of points. The range −1.7e308..1.7e308 is 3.4e308 wide, beyond the largest double
    // (about 1.8e308), yet the zero at 5 is still found.
    for (const Case& c : {Case{"--zeros 0 -5 5", "恒为零\n"}, Case{"--zeros 'x-x' -5 5", "恒为零\n"},
                          Case{"--intersect x x -5 5", "两曲线重合\n"},
                          Case{"--intersect 'x^2' 'x*x' -5 5", "两曲线重合\n"},
                          Case{"--zeros 'x-5' -1e14 1e14", "5\t0\n"},
                          Case{"--zeros 'x-5' -1e306 1e306", "5\t0\n"},
                          Case{"--zeros 'x-5' -1.7e308 1.7e308", "5\t0\n"},
                          Case{"--intersect x 5 -1e200 1e200", "5\t5\n"}}) {
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
    // A list cut short ends with the note, and one of features too fine for
    // the grid says so.
    CalcRun r = calc("--zeros 'sin(1000000x)' -10 10");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 102);
    EXPECT_TRUE(r.out.ends_with("\n只列出前 100 个\n变化过密，无法全部分辨\n")) << r.out.substr(r.out.size() - 120);
    // sin(100x) has 637 zeros here, kπ/100 for |k| ≤ 318. The list is cut at 100, but no too-fine
    // note follows, so there are 101 lines.
    r = calc("--zeros 'sin(100x)' -10 10");
    EXPECT_TRUE(r.out.ends_with("\n只列出前 100 个\n"));
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 101);
}

// Every number argument reads what the number boxes read.
TEST(ZelgraphCalc, NumbersAreReadAsANumberBoxReadsThem)
{
    struct Case { const char* args; const char* out; };
    // Each number argument is read as an expression: pi/4 makes sin2x equal sin(π/2) = 1. The name
    // a is the parameter, 2 with --a 2 and 0 without. Table bounds and steps are read the same
    // way, so 0 to 1/2 by 1/4 gives three rows.
    for (const Case& c : {Case{"sin2x pi/4", "1\n"}, Case{"x ３", "3\n"}, Case{"x －1", "-1\n"},
                          Case{"x 'sqr(5)'", "2.23606797749979\n"}, Case{"x √5", "2.23606797749979\n"},
                          Case{"x 1/3", "0.333333333333333\n"}, Case{"x 2pi", "6.28318530717959\n"},
                          Case{"x a --a 2", "2\n"}, Case{"ax 1 --a 'sqr(4)'", "2\n"},
                          Case{"'x^2' --table 0 1/2 1/4", "0\t0\n0.25\t.0625\n0.5\t.25\n"},
                          Case{"--zeros 'x^2-2' 0 pi", "1.4142135623731\t0\n"},
                          Case{"--intersect x 1 -pi 'sqr(2)'", "1\t1\n"}, Case{"x a", "0\n"}}) {
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
    // An argument that does not evaluate to a finite number gives the value message and status 1.
    // That covers an x, a division by zero, a negative root, a value past the double range such as
    // 1e400, and an unknown name b, also when it is a key-point bound.
    for (const char* args : {"x 'x+1'", "x '1/0'", "x 'sqr(-1)'", "--zeros x -1e400 1", "x 10^400", "x 1E+400", "x b"}) {
        const CalcRun r = calc(args);
        EXPECT_EQ(r.out, "X 的值不正确\n") << args;
        EXPECT_EQ(r.status, 1) << args;
    }
}

TEST(ZelgraphCalc, HelpVersionAndTheEndOfOptions)
{
    // Standard error is discarded here, so the help and version text are checked on standard
    // output.
    CalcRun r = calc("--help", "2>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("用法：zelgraph-calc")) << r.out;
    EXPECT_NE(r.out.find("--intersect"), std::string::npos);
    r = calc("--version", "2>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("zelgraph-calc ") + ZEL_VERSION + "\n");
    // After "--" an argument that looks like an option is an argument.
    r = calc("-- '-x' --table");
    EXPECT_EQ(r.out, "X 的值不正确\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(calc("-- '-x' 2").out, "-2\n");
    // Options placed before "--" still take effect, so a = 2 gives 2·2 = 4.
    EXPECT_EQ(calc("--a 2 -- ax 2").out, "4\n");
    // An empty expression says so.
    for (const char* args : {"'' 1", "'' --table 0 1 1"}) {
        r = calc(args);
        EXPECT_EQ(r.out, "程序无法识别输入的表达式，请检查表达式是否正确。\n表达式是空的\n") << args;
        EXPECT_EQ(r.status, 1) << args;
    }
    // An unknown option is a wrong command line; every error line ends.
    for (const char* args : {"--frobnicate x 1", "x", "--zeros x 1 0", "x 1 --a"}) {
        r = calc(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.ends_with("\n")) << args;
        EXPECT_EQ(calc(args, "2>/dev/null").out, "") << args << ": on the standard error";
    }
}

// The tangent: slope, intercept and equation, a vertical one, and none.
TEST(ZelgraphCalc, TangentLines)
{
    struct Case { const char* args; const char* out; int status; };
    // Slope and intercept come from the derivative at the point: x^2 at 1 gives k = 2 and b = 1 −
    // 2 = −1. The equation drops a coefficient of 1 and any zero term, and keeps exact fractions
    // and π. For example, x^(1/3) at 8 gives k = 1/(3·8^(2/3)) = 1/12 and b = 2 − 8/12 = 4/3.
    // Vertical tangents, one-sided definition, corners, undefined points and a jump each get their
    // own message, and all but the vertical case exit with 1, as does a bad x.
    for (const Case& c : {
             Case{"--tangent 'x^2' 1", "斜率 k = 2\n截距 b = -1\n切线 y = 2x - 1\n", 0},
             Case{"--tangent 'x^3-3x' 0", "斜率 k = -3\n截距 b = 0\n切线 y = -3x\n", 0},
             Case{"--tangent 'x^3-3x' 1", "斜率 k = 0\n截距 b = -2\n切线 y = -2\n", 0},
             Case{"--tangent 'lnx' 1", "斜率 k = 1\n截距 b = -1\n切线 y = x - 1\n", 0},
             Case{"--tangent 'sinx' 0", "斜率 k = 1\n截距 b = 0\n切线 y = x\n", 0},
             Case{"--tangent 'e^x' 0", "斜率 k = 1\n截距 b = 1\n切线 y = x + 1\n", 0},
             Case{"--tangent '1/x' 2", "斜率 k = -0.25\n截距 b = 1\n切线 y = -0.25x + 1\n", 0},
             Case{"--tangent 'x*|x|' 0", "斜率 k = 0\n截距 b = 0\n切线 y = 0\n", 0},
             Case{"--a 3 --tangent 'ax^2' 1", "斜率 k = 6\n截距 b = -3\n切线 y = 6x - 3\n", 0},
             Case{"--tangent \"(x^3)'\" 1", "斜率 k = 6\n截距 b = -3\n切线 y = 6x - 3\n", 0},
             Case{"--tangent 'sqrt(x)' 0", "斜率不存在（切线垂直于 x 轴）\n切线 x = 0\n", 0},
             Case{"--tangent 'sqr(x^3)' 0", "函数只在 x = 0 的右侧有定义，这里没有导数，不作切线\n", 1},
             Case{"--tangent 'sqr(abs(x))' 0", "斜率不存在（切线垂直于 x 轴）\n切线 x = 0\n", 0},
             Case{"--tangent 'x^(1/3)' 8", "斜率 k = 1/12\n截距 b = 4/3\n切线 y = (1/12)x + 4/3\n", 0},
             Case{"--tangent 'x^(1/3)' -8", "斜率 k = 1/12\n截距 b = -4/3\n切线 y = (1/12)x - 4/3\n", 0},
             Case{"--tangent 'x^(1/3)' 0", "斜率不存在（切线垂直于 x 轴）\n切线 x = 0\n", 0},
             Case{"--tangent 'x^(2/3)' 0", "斜率不存在（切线垂直于 x 轴）\n切线 x = 0\n", 0},
             Case{"--tangent 'sinx' pi", "斜率 k = -1\n截距 b = π\n切线 y = -x + π\n", 0},
             Case{"--tangent 'abs(x)' 0",
                  "函数在 x = 0 处左导数为 -1，右导数为 1，两者不相等（图像在这里是尖角），没有切线\n", 1},
             Case{"--tangent '1/x' 0", "函数在 x = 0 处没有定义，没有切线\n", 1},
             Case{"--tangent 'lnx' -1", "函数在 x = -1 处没有定义，没有切线\n", 1},
             Case{"--tangent 'x\\1' 0.5", "函数在 x = 0.5 处不连续，没有切线\n", 1},
             Case{"--tangent 'x^2' abc", "X 的值不正确\n", 1}}) {
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.status, c.status) << c.args;
    }
    // --tangent without its x, or combined with another mode, is a command-line error.
    EXPECT_EQ(calc("--tangent 'x^2'").status, 2);
    EXPECT_EQ(calc("--tangent --zeros x 0 1").status, 2);
}

}  // namespace

namespace {

TEST(ZelgraphCalcRegion, PrintsCornersAndOptimum)
{
    struct Case {
        const char* args;
        const char* out;
        int status;
    };
    // Region mode lists the corners and whether the region is bounded. With --objective it also
    // prints the normalised objective and its extremes: for 2x+3y the corners give 0, 6, 13 and
    // 12, so the maximum is 13 at (2, 3). Corners keep exact fractions, full-width ';' and ≥ are
    // read, and a minimum along a whole edge names both ends. An empty region still exits with 0,
    // while a curved boundary, an equation or a non-linear objective exits with 1.
    for (const Case& c : {
             Case{"--region 'x+2y<=8; 3x+y<=9; x>=0; y>=0' --objective 'z=2x+3y'",
                  "顶点：(0, 0)，(3, 0)，(2, 3)，(0, 4)\n区域有界\n目标函数 z=2*x+3*y\n"
                  "最大值 z = 13，在 (2, 3) 处取得\n最小值 z = 0，在 (0, 0) 处取得\n",
                  0},
             Case{"--region 'y<=x; x+y<=1; y>=-1'", "顶点：(-1, -1)，(2, -1)，(1/2, 1/2)\n区域有界\n", 0},
             Case{"--objective 'z=x+y' --region 'x+y>=2；x≥0；y≥0'",
                  "顶点：(0, 2)，(2, 0)\n区域无界\n目标函数 z=x+y\n无最大值\n"
                  "最小值 z = 2，在 (0, 2) 与 (2, 0) 之间的线段上都取得\n",
                  0},
             Case{"--region 'x+y<=1; x+y>=3'", "区域为空：没有同时满足所有不等式的点\n", 0},
             Case{"--region 'x^2+y^2<=1'", "区域的边界不全是直线，无法确定顶点（线性规划只对一次不等式组给出结果）\n", 1},
             Case{"--region 'x^2+y^2=1'", "“x^2+y^2=1”不是不等式组\n", 1},
             Case{"--region 'x>=0; y>=0; x+y<=1' --objective 'z=xy'", "目标函数应是 x、y 的一次式，如 z=2x+3y\n", 1},
         }) {
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.status, c.status) << c.args;
    }
}

TEST(ZelgraphCalcRegion, AWrongCommandLineExitsWithTwo)
{
    // --objective without --region, --region without its inequalities, and region mode with extra
    // arguments all exit with 2.
    for (const char* args : {"--objective 'z=x'", "--region", "--region 'x>=0' x 1"}) {
        const CalcRun r = calc(args, "2>/dev/null");
        EXPECT_EQ(r.status, 2) << args;
    }
    EXPECT_NE(calc("--help").out.find("--region"), std::string::npos);
}

}  // namespace

namespace {

// Definite integrals: the value on the first line, the area on the second;
// a divergent integral says so, one over a stretch without values is
// refused with its reason.
TEST(ZelgraphCalc, PrintsIntegralsAndAreas)
{
    struct Case { const char* args; const char* out; int status; };
    // The first line is the signed integral, the second the integral of |f|. sin over 0..2π gives
    // 0 with area 4, and x from 1 down to −1 gives 0 with area 1/2 + 1/2 = 1. The piecewise case
    // is 1/2 + 2 = 2.5. Known exact values print their form beside a decimal, and a divergent
    // integral prints a single line and still exits with 0.
    for (const Case& c : {Case{"--integrate 'x^2' 0 3", "9\n面积\t9\n", 0},
                          Case{"--integrate 'sinx' 0 pi", "2\n面积\t2\n", 0},
                          Case{"--integrate 'sinx' 0 2pi", "0\n面积\t4\n", 0},
                          Case{"--integrate 'x' 1 -1", "0\n面积\t1\n", 0},
                          Case{"--integrate '1/x' 1 e", "1\n面积\t1\n", 0},
                          Case{"--integrate '1/sqr(x)' 0 1", "2\n面积\t2\n", 0},
                          Case{"--integrate 'ax' 0 2 --a 3", "6\n面积\t6\n", 0},
                          Case{"--integrate '{x, x<1; 1, x>=1}' 0 3", "2.5\n面积\t2.5\n", 0},
                          Case{"--integrate 'sqr(1-x^2)' -1 1", "π/2 ≈ 1.5707963267949\n面积\tπ/2 ≈ 1.5707963267949\n", 0},
                          Case{"--integrate 'x^2' 0 2", "8/3 ≈ 2.66666666666667\n面积\t8/3 ≈ 2.66666666666667\n", 0},
                          Case{"--integrate '1/x' -1 1", "发散\n", 0},
                          Case{"--integrate 'tanx' 0 2", "发散\n", 0},
                          Case{"--integrate 'sqr(x)' -1 1", "被积函数在积分区间内有无定义的部分，积分不存在\n", 1},
                          Case{"--integrate 'x' 0 b", "X 的值不正确\n", 1},
                          Case{"--integrate 'x' 0", "", 2}}) {
        // Only the command-line error drops standard error, which leaves its output empty.
        const CalcRun r = calc(c.args, c.status == 2 ? "2>/dev/null" : "2>&1");
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.status, c.status) << c.args;
    }
}

// Piecewise functions in the calculator and the key point lists.
TEST(ZelgraphCalc, ReadsPiecewiseFunctions)
{
    struct Case { const char* args; const char* out; };
    // A piecewise function is a pair of braces holding pieces separated by ';', each piece a value
    // and a condition. At 0 the x>=0 piece gives 1, and at 1 no piece of 0<x<1 applies, so there
    // is no value. The jump from −1 to 1 at 0 has no zero. At 1 the right piece gives 2 − 1 = 1,
    // above the left side's −1, so the jump is a maximum.
    for (const Case& c : {Case{"'{x^2, x<0; x+1, x>=0}' 0", "1\n"}, Case{"'{x^2, x<0; x+1, x>=0}' -2", "4\n"},
                          Case{"'{x, 0<x<1}' 1", "no\n"}, Case{"'｛x，x≤0；-x，x＞0｝' 3", "-3\n"},
                          Case{"--zeros '{x^2-1, x<0; x-2, x>=0}' -5 5", "-1\t0\n2\t0\n"},
                          Case{"--zeros '{-1, x<0; 1, x>=0}' -5 5", ""},
                          Case{"--extrema '{-x^2, x<1; 2-x, x>=1}' -5 5", "0\t0\t极大值\n1\t1\t极大值\n"}}) {
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
    // Positions count from 1: '{', 'x', ',', ' ', 'x', '<' put the bare '<' at the 6th character.
    const CalcRun r = calc("'{x, x<}' 1");
    EXPECT_EQ(r.out, "程序无法识别输入的表达式，请检查表达式是否正确。\n第 6 个字符：'<' 后缺少运算数\n");
    EXPECT_EQ(r.status, 1);
}

}  // namespace
