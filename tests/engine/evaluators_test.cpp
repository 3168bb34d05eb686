#include "engine/evaluators.h"

#include <gtest/gtest.h>

#include "param_name.h"

#include <string>

namespace zel {
namespace {

// One parameter row: the input text and the exact result text expected for it.
struct TextCase {
    const char* input;
    const char* expected;
};

// gtest calls this overload to print a parameter in failure messages, so only the input text is
// shown.
void PrintTo(const TextCase& c, std::ostream* os) { *os << "'" << c.input << "'"; }

const std::string kError(kFormulaError);

// ---- arithmetic evaluator -------------------------------------------------

class EvalArithTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EvalArithTest, GivesTheResultText)
{
    // Compares the whole result text, so formatting such as ".25" against "0.25" is part of what
    // is tested.
    EXPECT_EQ(evaluateArithmetic(GetParam().input), GetParam().expected);
}

// A text that is a single number is returned as typed ("+5", "007", "1E+05"). Signs and brackets
// around it are resolved, so "--5" becomes 5 and "-(0.5)" becomes -0.5.
INSTANTIATE_TEST_SUITE_P(PlainNumbersAndSigns, EvalArithTest, ::testing::Values(
    TextCase{"5", "5"}, TextCase{"-5", "-5"}, TextCase{"+5", "+5"}, TextCase{"--5", "5"},
    TextCase{"(5)", "5"}, TextCase{"-(5)", "-5"}, TextCase{"-(-5)", "5"}, TextCase{"(0.5)", "0.5"},
    TextCase{"-(0.5)", "-0.5"}, TextCase{"1E+05", "1E+05"}, TextCase{"007", "007"},
    TextCase{"((2))", "2"}, TextCase{"+(5)", "5"}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

INSTANTIATE_TEST_SUITE_P(Operations, EvalArithTest, ::testing::Values(
    TextCase{"2+3", "5"}, TextCase{"2-3", "-1"}, TextCase{"0.5*0.5", ".25"}, TextCase{"-0.5*0.5", "-.25"},
    TextCase{"1/3", ".333333333333333"}, TextCase{"7\\2", "3"}, TextCase{"-7\\2", "-3"},
    TextCase{"2.5\\1", "2"}, TextCase{"3.5\\1", "4"}, TextCase{"2*(3+4)", "14"}, TextCase{"2*-3", "-6"},
    TextCase{"2--3", "5"}, TextCase{"2---3", "-1"}, TextCase{"(2)-(3)", "-1"}, TextCase{"2^-1", ".5"},
    TextCase{"2^(-1)", ".5"}, TextCase{"1/3*3", "1"}, TextCase{"(-2)^2", "4"}, TextCase{"(-8)^(1/3)*0+1", "1"},
    TextCase{"0^0", "1"}, TextCase{"1E-05*2", "2E-05"}, TextCase{"1E+15+0", "1E+15"},
    TextCase{"123456789012345678", "123456789012345678"}, TextCase{"123456789012345678+0", "1.23456789012346E+17"},
    TextCase{"+2*3", "6"}, TextCase{"(+2)*3", "6"}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

// A power whose exponent is written p/q with q odd has a value for a
// negative base: the real root, as the school defines it.
INSTANTIATE_TEST_SUITE_P(OddRoots, EvalArithTest, ::testing::Values(
    TextCase{"(-8)^(1/3)", "-2"}, TextCase{"(-8)^(2/3)", "4"}, TextCase{"(-8)^(-1/3)", "-.5"},
    TextCase{"(-8)^(-2/3)", ".25"}, TextCase{"(-8)^(2/6)", "-2"}, TextCase{"(-32)^0.6", "-8"},
    TextCase{"(-32)^0.2", "-2"}, TextCase{"(-32)^(-0.4)", ".25"}, TextCase{"27^(2/3)", "9"},
    TextCase{"(-27)^(1/3)", "-3"}, TextCase{"-8^(1/3)", "-2"}, TextCase{"(-1)^(3/1)", "-1"}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

// Sums are exact, "*" and "/" share one level, "^" binds tighter than a sign.
INSTANTIATE_TEST_SUITE_P(MendedFaults, EvalArithTest, ::testing::Values(
    TextCase{"40+1", "41"}, TextCase{"0.0004+0.0004", ".0008"}, TextCase{"1.2345+0", "1.2345"},
    TextCase{"30000+30000", "60000"}, TextCase{"0.1+0.2", ".3"}, TextCase{"8/2*4", "16"},
    TextCase{"8/2/2", "2"}, TextCase{"2^3^2", "64"}, TextCase{"7\\2*2", "1"}, TextCase{"7\\2+1", "4"},
    TextCase{"-2^2", "-4"}, TextCase{"3-2^2", "-1"}, TextCase{"2*-2^2", "-8"}, TextCase{"1E-05", "1E-05"},
    TextCase{"1E-05+0", "1E-05"}, TextCase{"(1E-05)*100000", "1"}, TextCase{"2.5E-3*2", ".005"}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

// Division by zero, even roots of negatives, overflow beyond the double range, stray or doubled
// operators, unknown words inside an expression, function names, and spaces all give
// kFormulaError.
INSTANTIATE_TEST_SUITE_P(Failures, EvalArithTest, ::testing::Values(
    TextCase{"", kFormulaError.data()}, TextCase{"1/0", kFormulaError.data()},
    TextCase{"0^-1", kFormulaError.data()}, TextCase{"(-8)^0.5", kFormulaError.data()},
    TextCase{"(-8)^(1/2)", kFormulaError.data()}, TextCase{"0^(-1/3)", kFormulaError.data()},
    TextCase{"5\\0.4", kFormulaError.data()}, TextCase{"3000000000\\1", kFormulaError.data()},
    TextCase{"1E+308*10", kFormulaError.data()}, TextCase{"1/(1E+308*10)", kFormulaError.data()},
    TextCase{"2*", kFormulaError.data()}, TextCase{"*2", kFormulaError.data()},
    TextCase{"2**3", kFormulaError.data()}, TextCase{"()", kFormulaError.data()},
    TextCase{"(1)(2)", kFormulaError.data()}, TextCase{"(1+2", kFormulaError.data()},
    TextCase{")1+2(", kFormulaError.data()}, TextCase{"2*+3", kFormulaError.data()},
    TextCase{"2+abc", kFormulaError.data()}, TextCase{"no+1", kFormulaError.data()},
    TextCase{"1.2.3+1", kFormulaError.data()}, TextCase{"sin(1)", kFormulaError.data()},
    TextCase{"2 + 3", kFormulaError.data()}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

// A text that is one operand, even a non-number, is returned unchanged rather than refused.
INSTANTIATE_TEST_SUITE_P(LoneOperands, EvalArithTest, ::testing::Values(
    TextCase{"no", "no"}, TextCase{"abc", "abc"}, TextCase{"公式有错误", "公式有错误"}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

// ---- function evaluator ---------------------------------------------------

class EvalFunctionsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EvalFunctionsTest, GivesTheResultText)
{
    // Expects the exact result text; a lone function application keeps its leading zero
    // ("0.479…"), while a function value combined with arithmetic loses it ("2*sin(0.5)").
    EXPECT_EQ(evaluateFunctions(GetParam().input), GetParam().expected);
}

TEST_P(EvalFunctionsTest, IsLeftAsItIsByTheArithmeticEvaluator)
{
    // Results such as "no", kFormulaError and numbers must all be fixed points of the arithmetic
    // evaluator.
    const std::string r = evaluateFunctions(GetParam().input);
    EXPECT_EQ(evaluateArithmetic(r), r);
}

INSTANTIATE_TEST_SUITE_P(Values, EvalFunctionsTest, ::testing::Values(
    TextCase{"sin(0.5)", "0.479425538604203"}, TextCase{"cos(0.5)", "0.877582561890373"},
    TextCase{"1+cos(0.5)", "1.87758256189037"}, TextCase{"cos(0.5)-cos(0.5)", "0"},
    TextCase{"tan(1)", "1.5574077246549"}, TextCase{"cot(1)", "0.642092615934331"},
    TextCase{"sec(0)", "1"}, TextCase{"csc(1)", "1.18839510577812"}, TextCase{"abs(-2.3456)", "2.3456"},
    TextCase{"exp(1)", "2.71828182845905"}, TextCase{"exp(4)", "54.5981500331442"},
    TextCase{"log(100)", "2"}, TextCase{"log(1000)", "3"}, TextCase{"ln(1)", "0"}, TextCase{"sqr(4)", "2"},
    TextCase{"sqr((4))", "2"}, TextCase{"sqr(0)", "0"}, TextCase{"sqr(2)", "1.4142135623731"},
    TextCase{"sin(sin(0.5))", "0.461269555033181"}, TextCase{"-sin(0.5)", "-0.479425538604203"},
    TextCase{"2*sin(0.5)", ".958851077208406"}, TextCase{"2*sin(0.5)+sqr((0.5)+1)", "2.18359594859999"},
    TextCase{"sin(0)", "0"}, TextCase{"2+3", "5"}, TextCase{"(0.5)", "0.5"}, TextCase{"no", "no"},
    TextCase{"arcsin(0.5)", "0.523598775598299"}, TextCase{"arccos(-1)", "3.14159265358979"},
    TextCase{"arctan(1)", "0.785398163397448"}, TextCase{"arcsin(1)", "1.5707963267949"}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

// A function's argument is the whole next operand; an application binds
// tighter than "^".
INSTANTIATE_TEST_SUITE_P(Arguments, EvalFunctionsTest, ::testing::Values(
    TextCase{"sin25", "-0.132351750097773"}, TextCase{"sin2.5", "0.598472144103957"},
    TextCase{"sqr4", "2"}, TextCase{"sin2+1", "1.90929742682568"},
    TextCase{"lnsin(1)", "-0.172603746269092"}, TextCase{"lnln(3)", "0.0940478276166991"},
    TextCase{"sin(0.5)^2", ".22984884706593"}, TextCase{"sin2*(0.5)", ".454648713412841"},
    TextCase{"-sin(1)^2", "-.708073418273571"}, TextCase{"2^sin(0)", "1"}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

// A domain failure anywhere makes the whole answer "no", even beside 1/0. An infinite argument,
// overflow from exp, a missing argument or a sign directly after a function name gives
// kFormulaError. exp(-1000) underflows to 0 instead.
INSTANTIATE_TEST_SUITE_P(Domains, EvalFunctionsTest, ::testing::Values(
    TextCase{"sqr(-4)", "no"}, TextCase{"log(0)", "no"}, TextCase{"log(-1)", "no"}, TextCase{"ln(-2)", "no"},
    TextCase{"ln(0)", "no"}, TextCase{"2+log(-1)", "no"}, TextCase{"sin(log(-1))", "no"},
    TextCase{"1/0+log(-1)", "no"}, TextCase{"csc(0)", "no"}, TextCase{"1+csc(0)", "no"}, TextCase{"cot(0)", "no"},
    TextCase{"sin(1/0)", kFormulaError.data()}, TextCase{"log(1/0)", kFormulaError.data()},
    TextCase{"exp(1000)", kFormulaError.data()}, TextCase{"1/exp(1000)", kFormulaError.data()},
    TextCase{"exp(-1000)", "0"}, TextCase{"sin-1", kFormulaError.data()}, TextCase{"sin", kFormulaError.data()},
    TextCase{"sin()", kFormulaError.data()}, TextCase{"sin(1)(2)", kFormulaError.data()},
    TextCase{"arcsin(2)", "no"}, TextCase{"arccos(-1.0001)", "no"}, TextCase{"1+arcsin(1/0)", kFormulaError.data()}),
    zel::testing::nameBy([](const TextCase& c) { return std::string(c.input); }));

// The 15-digit text of a right angle is the right angle: sec has a pole there.
INSTANTIATE_TEST_SUITE_P(RightAngles, EvalFunctionsTest, ::testing::Values(
    TextCase{"sec(1.5707963267949)", "no"}, TextCase{"tan(1.5707963267949)", "no"},
    TextCase{"cos(1.5707963267949)", "0"}, TextCase{"sin(3.14159265358979)", "0"},
    TextCase{"cos(3.14159265358979)", "-1"}, TextCase{"cos(0)", "1"},
    TextCase{"cos(1.5707963)", "2.67948965850286E-08"}));

}  // namespace
}  // namespace zel
