/*
 * Tests FunctionCalculator::solve, which takes an expression text and an x text and returns an
 * Answer with a kind, a title and a text. A Result carries the value text in the format of the
 * evaluators, including "no" and the formula error text. A Refused answer carries a title and
 * message when x is not a number or the normaliser rejects the expression. An empty expression
 * with a valid x gives Nothing. The constructor argument supplies the constant a used by
 * expressions such as ax.
 */
#include "engine/function_calculator.h"

#include <gtest/gtest.h>

#include "param_name.h"

namespace zel {
namespace {

using AnswerKind = FunctionCalculator::Answer::Kind;

// One parameter row: the expression text, the x text and the exact result text expected.
struct SolveCase {
    const char* expression;
    const char* x;
    const char* result;
};

void PrintTo(const SolveCase& c, std::ostream* os) { *os << "'" << c.expression << "' at '" << c.x << "'"; }

class Solve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solve, ShowsTheResultText)
{
    // A fresh default-constructed calculator is used for every case, so a is its default, and "ax"
    // at 7 gives 0.
    const auto answer = FunctionCalculator().solve(GetParam().expression, GetParam().x);
    EXPECT_EQ(answer.kind, AnswerKind::Result);
    EXPECT_EQ(answer.text, GetParam().result);
}

// Leading and trailing spaces and an upper-case X are accepted. 8/2x at 4 is read left to right as
// 8/2·4 = 16. lnsinx at −1 gives "no" because sin(−1) is negative.
INSTANTIATE_TEST_SUITE_P(Expressions, Solve, ::testing::Values(
    SolveCase{"x^2", "3", "9"}, SolveCase{"sinx", "0.5", "0.479425538604203"},
    SolveCase{"2sinx", "0.5", ".958851077208406"}, SolveCase{"-x", "5", "-5"}, SolveCase{"x", "0.5", "0.5"},
    SolveCase{"log(x)", "0", "no"}, SolveCase{"1/x", "0", "公式有错误"}, SolveCase{"ax", "7", "0"},
    SolveCase{"  X^2 ", " 3 ", "9"}, SolveCase{"x", "(2)", "2"}, SolveCase{"x", "-1.25", "-1.25"},
    SolveCase{"pi", "0", "3.14159265358979"}, SolveCase{"2.5", "0", "2.5"}, SolveCase{"-x^2", "2", "-4"},
    SolveCase{"1-x^2", "3", "-8"}, SolveCase{"8/2x", "4", "16"}, SolveCase{"x", "1E-05", "1E-05"},
    SolveCase{"x+1", "1E-05", "1.00001"}, SolveCase{"sqr4", "0", "2"}, SolveCase{"sin25", "0", "-0.132351750097773"},
    SolveCase{"exp(4)", "0", "54.5981500331442"}, SolveCase{"x+40", "1", "41"},
    SolveCase{"sec(x)", "0", "1"}, SolveCase{"lnsinx", "-1", "no"},
    // X reads what the expression box reads: input-method characters and
    // constant expressions.
    SolveCase{"x", "pi/2", "1.5707963267949"}, SolveCase{"x", "３", "3"}, SolveCase{"x", "－1", "-1"},
    SolveCase{"x", "1/3", "0.333333333333333"}, SolveCase{"x", "sqr(5)", "2.23606797749979"},
    SolveCase{"x", "√5", "2.23606797749979"}),
    zel::testing::nameBy([](const SolveCase& c) { return std::string(c.expression) + " at " + c.x; }));

// pi and e are the doubles nearest them, and the circular functions give
// their exact values at multiples of pi/2 and no value at their poles.
INSTANTIATE_TEST_SUITE_P(TextbookValues, Solve, ::testing::Values(
    SolveCase{"cos(pi/3)", "0", "0.5"}, SolveCase{"tan(pi/4)", "0", "1"}, SolveCase{"tan(pi/3)^2", "0", "3"}, SolveCase{"2cos(pi/3)", "0", "1"},
    SolveCase{"cos(2pi/3)", "0", "-0.5"}, SolveCase{"sin(pi)", "0", "0"}, SolveCase{"cos(pi/2)", "0", "0"},
    SolveCase{"sin(3pi/2)", "0", "-1"}, SolveCase{"sec(pi)", "0", "-1"}, SolveCase{"csc(-pi/2)", "0", "-1"},
    SolveCase{"cot(pi/2)", "0", "0"}, SolveCase{"tan(-pi)", "0", "0"}, SolveCase{"sin(100pi)", "0", "0"},
    SolveCase{"tan(pi/2)", "0", "no"}, SolveCase{"sec(pi/2)", "0", "no"}, SolveCase{"cot(pi)", "0", "no"},
    SolveCase{"csc(pi)", "0", "no"}, SolveCase{"tan(-3pi/2)", "0", "no"}, SolveCase{"cot(0)", "0", "no"},
    SolveCase{"secx", "1.5707963267949", "no"}, SolveCase{"sinx", "3.14159265358979", "0"},
    SolveCase{"lne", "0", "1"}, SolveCase{"x", "3.14159265358979", "3.14159265358979"},
    // Near but not within the precision of a 15-digit text: the ordinary value.
    SolveCase{"cos(x)", "1.5707963267", "9.48965963067801E-11"}, SolveCase{"sin(pi+0.000001)", "0", "-1.00000000001715E-06"}));

TEST(FunctionCalculator, UsesTheGivenConstantA)
{
    // With a = 2.5, ax at 2 is 5.
    EXPECT_EQ(FunctionCalculator(2.5f).solve("ax", "2").text, "5");
}

TEST(FunctionCalculator, RefusesAnXThatIsNoNumber)
{
    const auto answer = FunctionCalculator().solve("x", "abc");
    EXPECT_EQ(answer.kind, AnswerKind::Refused);
    EXPECT_STREQ(answer.title.c_str(), "数值错误");
    EXPECT_STREQ(answer.text.c_str(), "X 的值不正确");
    // An empty x is refused even when the expression is empty too, whereas an empty expression
    // with a valid x gives Nothing.
    EXPECT_EQ(FunctionCalculator().solve("", "").kind, AnswerKind::Refused);
    // Only a constant expression is a valid x; a variable, a division by zero or a bare function
    // name is refused.
    for (const char* x : {"2x", "a", "1/0", "sin"}) EXPECT_EQ(FunctionCalculator().solve("x", x).kind, AnswerKind::Refused) << x;
}

TEST(FunctionCalculator, RefusesAnExpressionTheNormaliserRejects)
{
    const auto answer = FunctionCalculator().solve("sin x", "1");
    EXPECT_EQ(answer.kind, AnswerKind::Refused);
    EXPECT_STREQ(answer.title.c_str(), "表达式错误");
    // The position in the message counts from 1, so the space at index 3 of "sin x" appears as 4.
    EXPECT_STREQ(answer.text.c_str(), "程序无法识别输入的表达式，请检查表达式是否正确。\n第 4 个字符：表达式中间不能有空格");
}

TEST(FunctionCalculator, DoesNothingForAnEmptyExpression)
{
    EXPECT_EQ(FunctionCalculator().solve("", "1").kind, AnswerKind::Nothing);
}

}  // namespace
}  // namespace zel
