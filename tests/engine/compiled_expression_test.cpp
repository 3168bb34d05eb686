#include "engine/compiled_expression.h"
#include "engine/evaluators.h"
#include "document/function_row.h"

#include <gtest/gtest.h>

#include "param_name.h"

#include <cmath>
#include <string>
#include <vector>

namespace zel {
namespace {

// The x values every expression is tried at: ordinary, special and faulting.
std::vector<double> samplePoints()
{
    std::vector<double> xs;
    for (int i = -400; i <= 400; ++i) xs.push_back(i * 0.0625);
    for (double v : {0.0, -0.0, 1e-300, -1e-300, 1e300, -1e300, 1.5707963267948966, 3.141592653589793, 1.5707963267949,
                     -1.5707963267949, 4.71238898038469, 6.283185307179586, 1e6 * 3.141592653589793, 700.0,
                     710.0, 2147483647.0, 2147483648.0, -2147483648.5})
        xs.push_back(v);
    return xs;
}

const char* const kExpressions[] = {
    "2*xx^2-3*xx+1", "2*xx^2-3*sinxx+(3.14159265358979)", "sqr(4-xx*xx)",
    "log(abs(xx)+1)*exp(xx/10)+cos(xx)^2/(1+xx^2)", "1/xx", "xx\\2", "7\\xx", "xx^xx", "(-xx)^0.5",
    "lnxx", "lnsinxx", "sqrxx", "cotxx", "secxx", "cscxx", "tanxx", "expxx", "1/expxx", "0^xx", "xx^0",
    "(1/xx)^0", "-xx^2", "3-xx^2", "8/xx*4", "xx^3^2", "2^-xx", "sin(log(xx))", "abs(xx)", "-xx", "xx",
    "5",
    // Shapes compiled into fused instructions.
    "xx^2+3*xx", "2*xx-xx^3", "xx^3-2*xx", "5*xx^2", "xx^2*5", "xx^2+1", "1+xx^2", "sin(xx+1)", "cos(xx-2)",
    "ln(xx+3)", "tan(xx-1)", "sqr(xx+4)", "(xx+1)*2+(xx-1)*3", "1*sin(xx+1)+2*sin(xx+2)+3*sin(xx+3)",
    "sin(xx)+cos(xx)", "(xx^2-1)/(xx-1)", "(sin(xx)+1)*(xx+2)", "(2+xx*xx)*(xx-3)+(1-xx^2)", "xx^2-1+(xx+1)^2", "sin((3.14159265358979)*xx/2)", "tan(xx)^2", "cot(xx)*2", "1/0+xx", "log(-1)*xx", "xx*(1/0)", "2*(xx+1)*(xx-1)/(xx-1)", "xx-xx+log(0-xx)",
    // Polynomials in x compiled as one instruction, term by term in the
    // formula's order; and shapes that look like one but round otherwise.
    "3*xx^2+7*xx-5", "-xx^2+xx", "-(3*xx^2)-xx+0.1", "4-xx*xx", "xx*xx*3+1", "0.1*xx^2-0.7*xx+0.3",
    "xx^2*0.3-xx*0.7+0.1", "-xx-xx^2-0.2*xx", "2*(-xx)^2+xx", "-2*xx+3*(-xx)+1", "xx^3-2*xx+1",
    "0.5*xx^5-xx^4+xx^3/3", "7*xx^2-0.3*xx^3+xx^64", "xx^65+xx+1", "1-(xx^2+xx)", "0.2+xx^2.5+xx",
    "(xx+0.1)*(xx-0.3)+xx^2", "sqr(1.1*xx^2-3.3*xx+2.2)", "sin(2*xx^2-3*xx+1)", "cos(xx^2+xx-(3.14159265358979))",
    "(xx^2+2*xx+1)/(xx^2-1)", "ln(xx^2-4*xx+4)*(xx^2+xx)", "1e300*xx^2-1e300*xx", "2*xx^2-2*xx^2+xx",
    // f(u * c), f(u / c), f(|u| + c), sin(u)^2, cos(u)^2, w + u / v.
    "sin(2*xx)", "cos(xx*(3.14159265358979))", "tan(xx/2)", "exp(xx/10)", "exp(xx/0)", "ln(xx*0.5)", "sec(0.5*xx)",
    "ln(abs(xx))", "log(abs(xx)-1)", "sqr(abs(xx)+1)", "exp(abs(xx))", "sin(xx)^2+cos(xx)^2", "3*cos(xx)^2",
    "sin(xx+1)^2", "1/xx+xx",
    // Sums of terms c * f(x + s) and c * x^k.
    "2*sin(xx)-3*cos(xx-1)+xx^2", "tan(xx)+cot(xx)", "sec(1+xx)-csc(xx+0.5)", "-ln(xx)+xx", "sqr(xx)+log(xx-1)",
    "exp(xx)-abs(xx)+1", "xx^3+sin(xx)", "sin(xx-(3.14159265358979))+cos(xx+(3.14159265358979))+1", "xx+1/xx", "sin(xx)+1/xx", "1/xx+sin(xx)/xx", "exp(xx)+exp(xx)/xx",
    // Such sums per point: runs of terms up to x^2 between calls and powers,
    // constant terms after each kind, and a constant added to the whole.
    "sin(xx)+2*xx^2-xx+3+cos(xx)-1", "xx^3+2-xx+0.5*xx^2+xx^4-1", "ln(xx+1)+0.1+exp(xx)", "1+(xx^3+sin(xx)+2)",
    "2+(cos(xx)+xx^5)", "0*arctan(2*xx^xx)-xx^2", "0*sin(2*xx^xx)-xx^2", "0*arctan(2*xx^xx)", "arctan(xx^xx)", "arctan(2*xx^xx)", "(tan(xx)-xx^3)*2", "xx^3+sin(xx)+cos(xx)+xx^2+1",
    // The inverse functions, alone and in the fused shapes; no value outside [-1, 1].
    "arcsinxx", "arccosxx", "arctanxx", "arcsin(xx/2)", "arccos(xx+0.5)", "arctan(2*xx)", "arcsin(abs(xx)-1)",
    "2*arctan(xx)+arccos(xx)^2", "arcsin(sin(xx))", "xx^2+arctan(xx-1)",
    // Products whose second factor is the instruction just before, per
    // point one instruction: x*f(x), chains of them, a factor with "+ c",
    // and a factor that has no value where the product would be 0 * inf.
    "xx*sin(xx)", "sin(xx)*xx", "xx*xx*xx*sin(xx)", "exp(xx)*sin(xx)*cos(xx)", "(xx+1)*sin(xx)+1",
    "2^xx*cos(xx)", "xx*ln(xx)", "sin(xx)*(cos(xx)+1)", "(1/xx)*(xx^2+1)*tan(xx)", "-sin(xx)*xx",
    "0*exp(xx*1000)", "(xx-xx)*(1/xx)", "sin(xx)*(xx*cos(xx))",
    // Quotients over u^2 + c, alone and added to what comes before; the
    // square overflows at the far sample points.
    "1/(1+xx^2)", "xx/(xx^2-1)", "sin(xx)+1/(xx^2+1)", "2*xx/(sin(xx)^2+1)", "(xx+1)/((xx-1)^2+0)",
    "cos(xx)^2/(1+xx^2)*xx", "sin(xx)/(xx^2+1)", "xx+cos(xx)/(xx^2+1)",
    // Powers with an exponent p/q, q odd, defined for a negative base; and
    // the near misses that stay ordinary powers.
    "xx^(1/3)", "xx^(2/3)", "xx^(-1/3)", "xx^(-2/3)", "xx^0.6", "xx^0.2", "(xx-1)^(3/5)", "sin(xx)^(4/6)",
    "2*xx^(1/3)+1", "(-8)^(1/3)*xx", "xx^0.5", "xx^(1/2)", "xx^0.333333", "xx^(1/3+0)",
};

// The fast form (NaN for no value) gives exactly the checked value, per
// point and per block, and no value exactly where the checked evaluation
// gives "no" or a formula error.
void expectAgreesWithChecked(const std::string& text)
{
    const std::optional<ExprTree> tree = parseExpression(text, ParseOptions{true, true});
    ASSERT_TRUE(tree);
    const CompiledExpression compiled = CompiledExpression::fromTree(*tree);
    const std::vector<double> xs = samplePoints();
    std::vector<double> block(xs.size());
    compiled.evaluate(xs, block);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const EvalOutcome checked = evaluateChecked(*tree, xs[i]);
        const double point = compiled.evaluate(xs[i]);
        if (checked.status == EvalOutcome::Status::Value) {
            EXPECT_EQ(point, checked.value) << "x = " << xs[i];
            EXPECT_EQ(block[i], checked.value) << "x = " << xs[i];
        } else {
            EXPECT_TRUE(std::isnan(point)) << "x = " << xs[i] << " gives " << point;
            EXPECT_FALSE(std::isfinite(block[i])) << "x = " << xs[i] << " gives " << block[i];
        }
    }
}

class CompiledAgreesWithChecked : public ::testing::TestWithParam<const char*> {};

TEST_P(CompiledAgreesWithChecked, AtEveryPoint) { expectAgreesWithChecked(GetParam()); }

// A formula nested deeper than the registers one point keeps on the stack:
// each level holds a value while the next is computed.
TEST(CompiledExpression, AgreesWithCheckedBeyondTheStackRegisters)
{
    std::string text = "xx";
    for (int level = 1; level <= 40; ++level) text = "sin(xx+" + std::to_string(level) + ")*(" + text + ")";
    expectAgreesWithChecked(text);
}

INSTANTIATE_TEST_SUITE_P(Expressions, CompiledAgreesWithChecked, ::testing::ValuesIn(kExpressions),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

TEST(CompiledExpression, ComputesPartsWithoutXOnce)
{
    const auto c = CompiledExpression::compile("2*(3.14159265358979)*xx+sin(1)*2");
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->evaluate(1), 2 * 3.141592653589793 + std::sin(1.0) * 2);  // the text of pi is pi
    expectAgreesWithChecked("2*(3.14159265358979)*xx+sin(1)*2");
}

// The shapes of school formulas that run as fused instructions, and the
// near misses that must not: each gives the checked value everywhere.
TEST(CompiledExpression, FusedShapesOfSchoolFormulasKeepTheirValues)
{
    const char* const cases[] = {
        "2*xx^2-3*xx+1", "4-xx*xx", "xx^3-2*xx+1", "xx^2+xx+sin(xx)",  // polynomials, one with c * f(x + s)
        "(xx^2+1)*(xx^2-xx)",                                            // u^2 + c times a polynomial
        "2*xx+1", "log(abs(xx)+1)*exp(xx/10)+cos(xx)^2/(1+xx^2)",
        "sin(2*xx)", "ln(abs(xx))", "sin(xx)^2", "xx+1/xx", "xx^2+1",
        "sin(xx)-1", "1+xx*xx", "xx/2-3",                                // ... + c, ... - c
        "3*sin(xx+2)", "1*sin(xx+1)+2*sin(xx+2)",
        "sin(xx)^2+xx", "sin(2*xx)+xx",                                  // not terms of one polynomial
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        expectAgreesWithChecked(text);
    }
}

TEST(CompiledExpression, ThatNeverHasAValue)
{
    EXPECT_TRUE(std::isnan(CompiledExpression().evaluate(1)));
    const auto c = CompiledExpression::compile("xx+log(0)");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->valueAt(3).has_value());
    EXPECT_FALSE(CompiledExpression::compile("xx+").has_value());
    EXPECT_FALSE(CompiledExpression::compile("x").has_value());
}

TEST(CompiledExpression, EvaluatesBlocksOfAnyLength)
{
    const auto c = CompiledExpression::compile("xx*xx+1");
    ASSERT_TRUE(c);
    std::vector<double> xs(CompiledExpression::kBlock * 2 + 7);
    for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
    std::vector<double> out(xs.size(), -1);
    c->evaluate(xs, out);
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(out[i], xs[i] * xs[i] + 1);
}

// ---- a function row evaluated at x -------------------------------------

struct ItemCase {
    const char* input;
    double x;
    std::optional<double> value;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << "'" << c.input << "' at " << c.x; }

class ItemAt : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemAt, GivesTheValueOrNone)
{
    ItemTable table;
    parseFunction(table, 1, 0, 0, 1, "----", "----", "----", "----", 2.0f, GetParam().input);
    ASSERT_EQ(table.used(1), 1);
    const std::optional<double> v = evaluateItemAt(table, 1, GetParam().x);
    ASSERT_EQ(v.has_value(), GetParam().value.has_value());
    // The constants pi and e are written with 15 digits, and so is x in
    // the text chain of the calculator, which reads the same.
    const std::string text = evaluateArithmetic(evaluateFunctions(substituteX(table.expression(1), GetParam().x)));
    if (v) {
        EXPECT_NEAR(*v, *GetParam().value, 1e-13 * std::fabs(*v));
        EXPECT_NEAR(std::stod(text), *v, 1e-13 * std::fabs(*v));
    } else {
        EXPECT_TRUE(text == kNoValue || text == kFormulaError) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemAt, ::testing::Values(
    ItemCase{"-2x", -1, 2.0}, ItemCase{"x^2", -2, 4.0}, ItemCase{"log(x)", 0, std::nullopt},
    ItemCase{"-x^2", 3, -9.0}, ItemCase{"1-x^2", 2, -3.0}, ItemCase{"-x", 5, -5.0}, ItemCase{"+x", 5, 5.0},
    ItemCase{"1/x", 0, std::nullopt}, ItemCase{"sqr(x)", -1, std::nullopt}, ItemCase{"sqrx", 0, 0.0},
    ItemCase{"sinx^2", 2, std::sin(4.0)}, ItemCase{"sin2x", 3, std::sin(6.0)}, ItemCase{"sin2*x", 3, std::sin(2.0) * 3},
    ItemCase{"sin(x)^2", 2, std::sin(2.0) * std::sin(2.0)}, ItemCase{"sinxcosx", 1, std::sin(1.0) * std::cos(1.0)},
    ItemCase{"2x(x+1)", 2, 12.0}, ItemCase{"2xx", 3, 18.0}, ItemCase{"ax", 3, 6.0}, ItemCase{"e", 0, std::exp(1.0)},
    ItemCase{"lnsinx", 1, std::log(std::sin(1.0))}, ItemCase{"lnx^2", -2, std::log(4.0)},
    ItemCase{"x(x)", 3, 9.0}, ItemCase{"2.5", 100, 2.5}, ItemCase{"x", 0.1 + 0.2, 0.1 + 0.2},
    ItemCase{"2*(x)^(1/2)", 4, 4.0}),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

TEST(CompileRow, BindsTheConstantAOnce)
{
    ItemTable table;
    parseFunction(table, 3, 0, 0, 1, "----", "----", "----", "----", -0.5f, "ax^2");
    const CompiledExpression c = compileRow(table, 3);
    EXPECT_EQ(c.evaluate(2), -2);
    EXPECT_TRUE(std::isnan(compileRow(table, 4).evaluate(2)));  // an empty row
}

}  // namespace
}  // namespace zel
