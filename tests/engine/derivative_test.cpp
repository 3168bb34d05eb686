/*
 * Tests the prime notation for derivatives across the normaliser, the compiler, the checked
 * evaluator, the document table and the arithmetic evaluators. Each primed text is normalised and
 * compiled, then its values are checked against numerical differences of the unprimed function,
 * against known exact values, and against the places where the function has no value. Other tests
 * check the derivative text shown to the user and that it compiles back to the same function. They
 * also cover where a misplaced prime is refused and the limit on how large a derivative tree may
 * grow. Finally they check that a derivative and tangent items survive a document write and read.
 */
#include "document/document_file.h"
#include "document/function_row.h"
#include "document/item_views.h"
#include "document/tangent_row.h"
#include "engine/compiled_expression.h"
#include "engine/derivative.h"
#include "engine/evaluators.h"
#include "engine/expression_tree.h"
#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace zel {
namespace {

// Normalises the typed text and compiles it. Failures are reported with EXPECT rather than ASSERT,
// because gtest's ASSERT macros only work in functions returning void. After a failure a default
// CompiledExpression is returned so the calling test still runs to its own checks.
CompiledExpression compiled(const std::string& typed)
{
    const NormalisedFunction n = normaliseExpression(typed, 1.0f);
    EXPECT_TRUE(n.accepted) << typed << ": " << refusalText(n.refusal);
    const std::optional<CompiledExpression> c = CompiledExpression::compile(n.expression);
    EXPECT_TRUE(c.has_value()) << n.expression;
    return c ? *c : CompiledExpression();
}

// The derivative of `f` at x by central differences (Richardson-extrapolated),
// or no value when f has none near x.
std::optional<double> centralDifference(const CompiledExpression& f, double x)
{
    // One symmetric difference quotient with step h. It gives no value as soon as either sample is
    // not finite, so a pole or a gap inside [x-h, x+h] makes the whole estimate fail.
    const auto d = [&](double h) -> std::optional<double> {
        const double a = f.evaluate(x + h), b = f.evaluate(x - h);
        if (!std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
        return (a - b) / (2 * h);
    };
    // The step grows with |x| so that the relative step stays near 1e-3. At x = 40, h = 0.04,
    // while any |x| <= 1 uses h = 0.001.
    const double h = 1e-3 * std::max(1.0, std::fabs(x));
    const auto d1 = d(h), d2 = d(h / 2);
    if (!d1 || !d2) return std::nullopt;
    // Richardson step: D(h) has an error of order h², and (4·D(h/2) − D(h))/3 cancels that term,
    // leaving an error of order h⁴. This is small enough for the 1e-6 tolerance below.
    return (4 * *d2 - *d1) / 3;
}

// One row of the comparison table. The prime is applied to the typed text, while the function text
// is differentiated numerically at each point.
struct DerivativeCase {
    const char* typed;     // with its prime
    const char* function;  // the function differentiated
    std::vector<double> points;
};

// Each derivative against the central differences of its function.
TEST(DerivativeTest, valuesMatchCentralDifferences)
{
    // Points keep x±h on one side of every corner and pole. For example, abs(x-1) is sampled at
    // 0.5 and 1.5, never at 1, and tanx only up to 1.2, below π/2. "(5)'+(x)'" is 0 + 1, the same
    // derivative as that of x+5. The sin²+cos² row has derivative 0 everywhere, so it is checked
    // against the absolute part of the tolerance.
    const std::vector<DerivativeCase> cases = {
        {"(x^3-3x)'", "x^3-3x", {-2, -0.5, 0, 1.5, 3}},
        {"(sinx)'", "sinx", {-3, 0, 0.7, 2}},
        {"(cos(2x+1))'", "cos(2x+1)", {-1, 0.3, 2}},
        {"(e^x*lnx)'", "e^x*lnx", {0.2, 1, 2.5}},
        {"(tanx)'", "tanx", {-1, 0.4, 1.2}},
        {"(cotx)'", "cotx", {-1, 0.4, 2}},
        {"(secx)'", "secx", {-1, 0.4, 2}},
        {"(cscx)'", "cscx", {-1, 0.4, 2}},
        {"(sqr(x^2+1))'", "sqr(x^2+1)", {-2, 0, 1.3}},
        {"(logx)'", "logx", {0.5, 3, 40}},
        {"(abs(x-1))'", "abs(x-1)", {-2, 0.5, 1.5, 4}},
        {"(arcsinx)'", "arcsinx", {-0.9, 0, 0.5}},
        {"(arccosx)'", "arccosx", {-0.9, 0, 0.5}},
        {"(arctan(3x))'", "arctan(3x)", {-2, 0, 0.5}},
        {"(x/(x^2+1))'", "x/(x^2+1)", {-2, 0, 0.5, 3}},
        {"(1/x)'", "1/x", {-2, -0.3, 0.5, 3}},
        {"(2^x)'", "2^x", {-2, 0, 1.5}},
        {"(x^x)'", "x^x", {0.3, 1, 2}},
        {"(x^(1/3))'", "x^(1/3)", {0.5, 2, 8}},
        {"(x^(-2))'", "x^(-2)", {-1.5, 0.5, 2}},
        {"(x^pi)'", "x^pi", {0.5, 2}},
        {"(exp(-x^2/2))'", "exp(-x^2/2)", {-1, 0, 0.7}},
        {"(ln(sinx))'", "ln(sinx)", {0.3, 1.5, 2.8}},
        {"((x^2+1)(x-3))'", "(x^2+1)(x-3)", {-1, 0, 2}},
        {"(-(x^2))'", "-(x^2)", {-1, 2}},
        {"(a*x^2)'", "a*x^2", {-1, 2}},
        {"(sin(x)^2+cos(x)^2)'", "sin(x)^2+cos(x)^2", {-1, 0.5, 2}},
        {"(5)'+(x)'", "x+5", {-1, 2}},
        {"(x*lnx)'", "x*lnx", {0.1, 1, 7}},
        {"(ln(x^2+1))'", "ln(x^2+1)", {-2, 0, 0.5}},
    };
    // Both texts are normalised with the same 1.0f, so a row that uses a, such as a*x^2,
    // differentiates the same function on both sides.
    for (const DerivativeCase& c : cases) {
        const CompiledExpression d = compiled(c.typed);
        const CompiledExpression f = compiled(c.function);
        for (double x : c.points) {
            const std::optional<double> expected = centralDifference(f, x);
            ASSERT_TRUE(expected) << c.function << " at " << x;
            // The tolerance is 1e-6 absolute for derivatives up to 1 in size and 1e-6 relative
            // above that. At 3x²−3 with x = 3, the expected 24 allows an error of 2.4e-5.
            EXPECT_NEAR(d.evaluate(x), *expected, 1e-6 * std::max(1.0, std::fabs(*expected))) << c.typed << " at " << x;
        }
    }
}

// Where the function has no value or is not differentiable, its derivative
// has no value, in the compiled form and in the checked evaluation alike.
TEST(DerivativeTest, noValueWhereTheFunctionHasNoneOrHasACorner)
{
    // Each hole is a point where the function has no value, has a corner, or has an infinite
    // slope. The derivative at that point must have no value in both evaluation paths.
    const double halfPi = std::numbers::pi / 2;
    struct Hole { const char* typed; double x; };
    // Some holes sit where the bare derivative formula would give a number. For example, 1/x is
    // finite at −1e-9, and −1/x² is finite at −2 for ((lnx)')'. So the derivative has to keep the
    // domain of ln itself, not just its own formula.
    for (const Hole& h : {Hole{"(abs(x))'", 0}, Hole{"(sqrx)'", 0}, Hole{"(sqrx)'", -1}, Hole{"(lnx)'", 0},
                          Hole{"(lnx)'", -1}, Hole{"(lnx)'", -1e-9}, Hole{"(logx)'", -2}, Hole{"(tanx)'", halfPi},
                          Hole{"(tanx)'", -3 * halfPi}, Hole{"(cotx)'", 0}, Hole{"(arcsinx)'", 1},
                          Hole{"(arcsinx)'", 1.5}, Hole{"(1/x)'", 0}, Hole{"(x^(1/3))'", 0},
                          Hole{"(ln(x^2-1))'", 0.5}, Hole{"((lnx)')'", -2}, Hole{"(x\\2)'", 1e10}, Hole{"(x*lnx)'", -1},
                          Hole{"(x*lnx)'", 0}}) {
        const NormalisedFunction n = normaliseExpression(h.typed, 1.0f);
        ASSERT_TRUE(n.accepted) << h.typed;
        const CompiledExpression c = *CompiledExpression::compile(n.expression);
        EXPECT_FALSE(std::isfinite(c.evaluate(h.x))) << h.typed << " at " << h.x;
        // The normalised text is parsed again into a tree for the checked evaluator, which must
        // report something other than a value at the same point.
        const ExprTree tree = *parseExpression(n.expression, ParseOptions{true, true});
        EXPECT_NE(evaluateChecked(tree, h.x).status, EvalOutcome::Status::Value) << h.typed << " at " << h.x;
    }
    // Beside the holes the values are there.
    EXPECT_DOUBLE_EQ(compiled("(lnx)'").evaluate(0.5), 2.0);
    EXPECT_DOUBLE_EQ(compiled("(abs(x))'").evaluate(-3), -1.0);
    // The derivative of ln(x²−1) is 2x/(x²−1). At x = 2 this is 4/3, while at the hole 0.5 the
    // argument x²−1 is negative.
    EXPECT_DOUBLE_EQ(compiled("(ln(x^2-1))'").evaluate(2), 4.0 / 3);
    // A root of odd order has values left of 0, and so has its derivative.
    EXPECT_DOUBLE_EQ(compiled("(x^(1/3))'").evaluate(-8), 1.0 / 12);
    EXPECT_DOUBLE_EQ(compiled("(x^(2/3))'").evaluate(-8), -1.0 / 3);
}

// Nested groups and repeated primes on one group both give higher derivatives. Each value is
// checked to 1e-12 absolute, which a finite-difference estimate could not reach.
TEST(DerivativeTest, secondDerivatives)
{
    struct Second { const char* typed; double x; double expected; };
    // Worked values: (x³)'' = 6x gives 12 at 2; (x⁴)'' = 12x² gives 12 at −1; (lnx)'' = −1/x²
    // gives −0.25 at 2; (e^(2x))'' = 4e^(2x) gives 4 at 0; and (x⁵)''' = 60x² gives 60 at 1.
    for (const Second& s : {Second{"((x^3)')'", 2, 12}, Second{"((sinx)')'", 0.5, -std::sin(0.5)},
                            Second{"(x^4)''", -1, 12}, Second{"((lnx)')'", 2, -0.25}, Second{"((e^(2x))')'", 0, 4},
                            Second{"(((x^5)')')'", 1, 60}}) {
        EXPECT_NEAR(compiled(s.typed).evaluate(s.x), s.expected, 1e-12) << s.typed;
    }
}

// What the explanation line shows: the derivative written out.
TEST(DerivativeTest, displayedDerivatives)
{
    struct Shown { const char* typed; const char* derived; };
    // The shown text is simplified, so (x^2/2)' reads x and (5)' reads 0. Derivatives of ln and
    // log carry the positive-argument condition in brackets. Several conditions are joined by the
    // full-width comma in the expected text. Full-width brackets, the superscript ², the ′ sign
    // and the typographic apostrophe are all read as ordinary brackets, powers and primes.
    for (const Shown& s : {Shown{"(x^3-3x)'", "3*x^2-3"}, Shown{"(sinx)'", "cosx"}, Shown{"(cosx)'", "-sinx"},
                           Shown{"(sin2x)'", "2*cos(2*x)"}, Shown{"(lnx)'", "1/x (x>0)"},
                           Shown{"(sqrx)'", "1/(2*sqrx)"}, Shown{"(1/x)'", "-1/x^2"}, Shown{"((x^3)')'", "6*x"},
                           Shown{"(x^(1/3))'", "x^(-2/3)/3"}, Shown{"(e^x)'", "e^x"}, Shown{"(tanx)'", "1/cos(x)^2"},
                           Shown{"(x^2/2)'", "x"}, Shown{"(2^x)'", "2^x*ln2"}, Shown{"(e^x*lnx)'", "e^x*lnx+e^x/x (x>0)"},
                           Shown{"(abs(x))'", "|x|/x"}, Shown{"(sqr(1-x^2))'", "-x/sqr(1-x^2)"}, Shown{"(x*lnx)'", "lnx+1 (x>0)"}, Shown{"(ln(x^2+1))'", "2*x/(x^2+1) (x^2+1>0)"},
                           Shown{"(lnx)'+(log(x-1))'", "1/x+1/((x-1)*ln10) (x>0，x-1>0)"}, Shown{"(5)'", "0"}, Shown{"(x)'", "1"},
                           Shown{"（x²）′", "2*x"}, Shown{"(x^2)’", "2*x"}}) {
        const NormalisedFunction n = normaliseExpression(s.typed, 1.0f);
        ASSERT_TRUE(n.accepted) << s.typed << ": " << refusalText(n.refusal);
        EXPECT_EQ(n.derived, s.derived) << s.typed;
    }
    // Without a prime nothing is derived.
    EXPECT_EQ(normaliseExpression("x^2", 1.0f).derived, "");
}

// The derivative written out reads back as the same function (away from
// the conditions it carries in words).
TEST(DerivativeTest, writtenDerivativeReadsBackAsTheSameFunction)
{
    // The list holds no ln or log, whose written derivatives carry conditions in words that would
    // not compile back.
    for (const char* typed : {"(x^3-3x)'", "(sin2x)'", "(x/(x^2+1))'", "(e^x*cosx)'", "(x^(1/3))'", "(sqr(1-x^2))'",
                              "(arctan(x^2))'", "(tan(3x))'", "((sinx*x)')'"}) {
        const NormalisedFunction n = normaliseExpression(typed, 1.0f);
        ASSERT_TRUE(n.accepted) << typed;
        const CompiledExpression d = compiled(typed);
        const CompiledExpression back = compiled(n.derived);
        for (double x : {-0.7, 0.2, 0.9, 2.1}) {
            // Where the derivative has no value, for example sqr(1−x²)' at 2.1, the written form
            // must have none either, rather than some other number.
            if (!std::isfinite(d.evaluate(x))) {
                EXPECT_FALSE(std::isfinite(back.evaluate(x))) << typed << " -> " << n.derived << " at " << x;
                continue;
            }
            // The written form and the compiled derivative must agree to 1e-12, relative above 1,
            // at every point where the derivative has a value.
            EXPECT_NEAR(back.evaluate(x), d.evaluate(x), 1e-12 * std::max(1.0, std::fabs(d.evaluate(x))))
                << typed << " -> " << n.derived << " at " << x;
        }
    }
}

TEST(DerivativeTest, misplacedPrimesAreRefusedWithTheirPlace)
{
    struct Bad { const char* typed; RefusalReason reason; int begin; };
    // begin is the zero-based index of the offending character. An unmatched opening bracket is
    // reported at the bracket itself, even when a prime follows later, as in "(x^2'".
    for (const Bad& b : {Bad{"'", RefusalReason::PrimeWithoutGroup, 0}, Bad{"x'", RefusalReason::PrimeWithoutGroup, 1},
                         Bad{"2x^2'", RefusalReason::PrimeWithoutGroup, 4},
                         Bad{"sin(x)'", RefusalReason::PrimeAfterArgument, 6},
                         Bad{"ln(x+1)′", RefusalReason::PrimeAfterArgument, 7},
                         Bad{"|x|'", RefusalReason::PrimeAfterArgument, 3},
                         Bad{"(x^2", RefusalReason::UnmatchedOpen, 0},
                         Bad{"(x^2'", RefusalReason::UnmatchedOpen, 0}, Bad{"('x)", RefusalReason::PrimeWithoutGroup, 1}}) {
        const NormalisedFunction n = normaliseExpression(b.typed, 1.0f);
        EXPECT_FALSE(n.accepted) << b.typed;
        EXPECT_EQ(n.refusal.reason, b.reason) << b.typed;
        EXPECT_EQ(n.refusal.begin, b.begin) << b.typed;
    }
    // The refusal message counts characters from 1: begin 1 appears as 2 here, and begin 6 appears
    // as 7 in the next message.
    EXPECT_EQ(refusalText(normaliseExpression("x'", 1.0f).refusal),
              "第 2 个字符：求导符号 ′ 要写在括号括起的式子后面，如 (x^3-3x)′");
    EXPECT_EQ(refusalText(normaliseExpression("sin(x)'", 1.0f).refusal),
              "第 7 个字符：求导符号 ′ 不能只加在函数的自变量后面，请把整个函数括起来，如 (sinx)′");
    // The evaluators' own parser: a prime that follows no group.
    ParseError error;
    // The parser here reads the normalised form, where the variable is written xx. The prime at
    // index 2 follows a bare variable and not a group.
    EXPECT_FALSE(parseExpression("xx'", ParseOptions{true, true}, &error));
    EXPECT_EQ(error.kind, ParseError::Kind::Unexpected);
    EXPECT_EQ(error.position, 2u);
}

// A derivative whose tree grows past the limit is refused, not built.
TEST(DerivativeTest, tooLargeADerivativeIsRefused)
{
    std::string text = "xx";
    // Each round wraps the text twice inside a primed product of sin and cos, so the text doubles
    // in length at every round. The derivative tree grows faster still, and after seven rounds it
    // must be refused as TooLarge rather than built.
    for (int i = 0; i < 7; ++i) text = "(sin(" + text + ")*cos(" + text + "))'";
    ParseError error;
    EXPECT_FALSE(parseExpression(text, ParseOptions{true, true}, &error));
    EXPECT_EQ(error.kind, ParseError::Kind::TooLarge);
    // Many primes on a power of logarithms: refused once too large, quickly.
    EXPECT_FALSE(parseExpression("(lnxx^lnxx*log(xx))" + std::string(40, '\''), ParseOptions{true, true}, &error));
    EXPECT_EQ(error.kind, ParseError::Kind::TooLarge);
}

// Implicit multiplication around a derivative, and the kind of the item.
TEST(DerivativeTest, primedGroupsAreFactors)
{
    // A primed group is an ordinary factor: 2·(2x)·x at 3 is 2·6·3 = 36, and (2x)(3x²) at 1 is 6.
    EXPECT_DOUBLE_EQ(compiled("2(x^2)'x").evaluate(3), 36.0);
    EXPECT_DOUBLE_EQ(compiled("(x^2)'(x^3)'").evaluate(1), 6.0);
    // The prime binds before "^": ((x³)')² at 1 is 3² = 9.
    EXPECT_DOUBLE_EQ(compiled("(x^3)'^2").evaluate(1), 9.0);
    EXPECT_EQ(normaliseExpression("(x)'", 1.0f).kind, ItemKind::Algebraic);
    EXPECT_EQ(normaliseExpression("(sinx)'", 1.0f).kind, ItemKind::WithFunction);
    // The evaluator text writes the variable as xx and makes every product explicit, while the
    // display text keeps x with explicit products. Both keep the prime instead of the derivative.
    EXPECT_EQ(normaliseExpression("(x^3-3x)'", 1.0f).expression, "(xx^3-3*xx)'");
    EXPECT_EQ(normaliseExpression("(x^3-3x)'", 1.0f).display, "(x^3-3*x)'");
}

// The document keeps the typed prime: the stored evaluator text is a
// reading of the stored display text, and both compile to the derivative.
TEST(DerivativeTest, rowStoresThePrimeAndReadsBack)
{
    ItemTable table;
    // Stores the primed function as item 1 of the table. The row must keep the primed text, not
    // the written-out derivative.
    parseFunction(table, 1, 0, 255.0f, 1, "----", "----", "----", "----", 0.0f, "(x^3-3x)'");
    table.appendItemLine();
    const std::string display = table.text(1);
    const Value evaluator = Value::text(table.expression(1));
    EXPECT_EQ(table.lines().front(), "y=(x^3-3*x)'");
    EXPECT_EQ(display, "(x^3-3*x)'");
    EXPECT_TRUE(evaluatorMatchesDisplay(evaluator, display, 0));
    // A text for a different function, 3x²−3+1, must not be taken as matching the display.
    EXPECT_FALSE(evaluatorMatchesDisplay(Value::text("3*xx^2-3+1"), display, 0));
    // The derivative and its typed-out form are different texts, one function.
    EXPECT_DOUBLE_EQ(CompiledExpression::compile(expressionText(evaluator))->evaluate(2), 9.0);
}

// A drawing with a derivative and both kinds of tangent item is written and
// read back as it was.
TEST(DerivativeTest, documentRoundTripKeepsDerivativesAndTangents)
{
    ItemTable table;
    parseFunction(table, 1, 0, 255.0f, 1, "----", "----", "----", "----", 0.0f, "(x^3-3x)'");
    table.appendItemLine();
    parseFunction(table, 2, 0, 255.0f, 1, "----", "----", "----", "----", 0.0f, "sqrx");
    table.appendItemLine();
    // Builds a tangent row for an existing function item and appends it as the next item number.
    // tangentRow may give no row, and the ASSERT stops this lambda when it does.
    const auto addTangent = [&table](int function, double x0) {
        const int item = table.count() + 1;
        const TangentLine t = tangentAt(*parseExpression(table.expression(function), ParseOptions{true, true}), x0);
        RowValues blank;
        clearItemRow(blank);
        const std::optional<RowValues> row = tangentRow(blank, item, t, rgb(220, 0, 0));
        ASSERT_TRUE(row);
        table.setRow(item, *row);
        table.appendItemLine();
    };
    addTangent(1, 2);  // y = 12x - 15
    addTangent(2, 0);  // x = 0
    ItemTable back;
    // The whole table is written to text and read into a fresh table, which must come back with
    // the same four items and lines.
    const DocumentResult read = readDocument(documentText(table), back);
    ASSERT_TRUE(read.ok()) << read.message;
    ASSERT_EQ(back.count(), 4);
    EXPECT_EQ(back.lines(), table.lines());
    EXPECT_DOUBLE_EQ(FunctionItem(back, 1).compiled().evaluate(2), 9.0);
    // The tangent to 3x²−3 at x = 2 passes through value 9 with slope 6·2 = 12, giving 9 + 12(x−2)
    // = 12x−15.
    EXPECT_EQ(back.expression(3), "12*xx-15");
    // The vertical tangent to sqrx at 0 comes back as a two-point polyline spanning
    // ±kVerticalTangentReach on the y-axis.
    EXPECT_EQ(PolylineItem(back, 4).vertices(), (std::vector<Vertex>{{0, -kVerticalTangentReach}, {0, kVerticalTangentReach}}));
}

// The arithmetic evaluators read the prime too.
TEST(DerivativeTest, evaluatorsComputeDerivativesOfConstants)
{
    // (5)' is 0, so "(5)'+2" evaluates to 2.
    EXPECT_EQ(evaluateFunctions("(5)'+2"), "2");
    EXPECT_EQ(evaluateFunctions("(5)'"), "0");
}

}  // namespace
}  // namespace zel
