/*
 * Checks the function normaliser, which turns typed school notation into evaluator text, a display
 * text and an item kind. parseFunction writes the result into one row of an ItemTable, while
 * normaliseExpression returns it as a NormalisedFunction. Accepted inputs are compared field by
 * field and then typed again from their display text, which must give the same function. Rejected
 * inputs must leave the row cleared. Further cases cover the token limit of a row, digit runs
 * outside the double range, a round trip over a fuzz corpus, clearItemRow and
 * constantExpressionValue.
 */
#include "document/function_row.h"
#include "document/item_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "param_name.h"

#include <string>

namespace zel {
namespace {

// Parses into row 1 of a fresh table the way the function editor does.
class NormaliserTest : public ::testing::Test {
protected:
    void parse(const std::string& expression, float a = 0)
    {
        // The arguments give hide 0, colour 255 and width 2, then four texts and the constant a.
        // The call at StoresAttributesTokensAndCount shows that the first two texts land in XMax
        // and XMin.
        parseFunction(table, 1, 0, 255.0f, 2, "----", "----", "----", "----", a, expression);
    }
    const Value& at(int fieldNo) const { return table.at(1, fieldNo); }
    // A row counts as accepted only when field Used holds the 16-bit integer 1; a rejected row
    // holds 0 there.
    bool accepted() const { return at(field::Used) == Value::int16(1); }

    ItemTable table;
};

struct Accepted {
    const char* input;
    const char* expression;  // field 11
    ItemKind kind;
    const char* display;     // field 138
};

// GoogleTest calls this overload when it prints a parameter in a failure message, so only the
// quoted input is shown.
void PrintTo(const Accepted& c, std::ostream* os) { *os << "'" << c.input << "'"; }

class AcceptedExpression : public NormaliserTest, public ::testing::WithParamInterface<Accepted> {};

TEST_P(AcceptedExpression, IsNormalisedAndClassified)
{
    const Accepted& c = GetParam();
    // With a = 2, the constant a turns into "(2)" in the expected evaluator texts.
    parse(c.input, 2.0f);
    ASSERT_TRUE(accepted());
    EXPECT_EQ(table.expression(1), c.expression);
    EXPECT_EQ(at(field::Kind), Value::int16(static_cast<std::int16_t>(c.kind)));
    EXPECT_EQ(at(field::Text).textValue(), c.display);
}

// A change stored unchanged keeps the function: the display text, typed
// again, gives the same evaluator text and kind.
TEST_P(AcceptedExpression, DisplayTextReadsBackAsTheSameFunction)
{
    const NormalisedFunction first = normaliseExpression(GetParam().input, 2.0f);
    ASSERT_TRUE(first.accepted);
    const NormalisedFunction again = normaliseExpression(first.display, 2.0f);
    ASSERT_TRUE(again.accepted) << first.display;
    EXPECT_EQ(again.expression, first.expression);
    EXPECT_EQ(again.display, first.display);
    EXPECT_EQ(again.kind, first.kind);
}

// In these cases x becomes xx in the evaluator text, and every implicit product gets an explicit
// "*" in both texts. Names such as pi and e become 15-digit numbers for the evaluator but stay
// names in the display, as in "2pi" giving "2*(3.14159265358979)" and "2*pi". The kind is Constant
// when no x appears, PlainX for x with only a sign or parentheses, WithFunction when a function
// name appears, and Algebraic otherwise. Leading zeros go, so "007" gives "7". An 18-digit number
// keeps 15 significant digits, shown without an exponent.
INSTANTIATE_TEST_SUITE_P(SchoolNotation, AcceptedExpression, ::testing::Values(
    Accepted{"x", "xx", ItemKind::PlainX, "x"}, Accepted{"-x", "-xx", ItemKind::PlainX, "-x"},
    Accepted{"(x)", "(xx)", ItemKind::PlainX, "(x)"}, Accepted{"+x", "+xx", ItemKind::PlainX, "+x"},
    Accepted{"2x", "2*xx", ItemKind::Algebraic, "2*x"}, Accepted{"x2", "xx*2", ItemKind::Algebraic, "x*2"},
    Accepted{"xx", "xx*xx", ItemKind::Algebraic, "x*x"}, Accepted{"x*x", "xx*xx", ItemKind::Algebraic, "x*x"},
    Accepted{"x^2+1", "xx^2+1", ItemKind::Algebraic, "x^2+1"}, Accepted{"3/4", "3/4", ItemKind::Constant, "3/4"},
    Accepted{"sinx", "sinxx", ItemKind::WithFunction, "sinx"}, Accepted{"sin(x)", "sin(xx)", ItemKind::WithFunction, "sin(x)"},
    Accepted{"3sinx", "3*sinxx", ItemKind::WithFunction, "3*sinx"}, Accepted{"sin2x", "sin(2*xx)", ItemKind::WithFunction, "sin(2*x)"},
    Accepted{"sinpi", "sin(3.14159265358979)", ItemKind::WithFunction, "sinpi"},
    Accepted{"2pi", "2*(3.14159265358979)", ItemKind::Constant, "2*pi"},
    Accepted{"a", "(2)", ItemKind::Constant, "a"}, Accepted{"ax", "(2)*xx", ItemKind::Algebraic, "a*x"},
    Accepted{"ex", "(2.71828182845905)*xx", ItemKind::Algebraic, "e*x"},
    Accepted{"exp1", "exp1", ItemKind::WithFunction, "exp1"}, Accepted{"lnx", "lnxx", ItemKind::WithFunction, "lnx"},
    Accepted{"lnsinx", "lnsinxx", ItemKind::WithFunction, "lnsinx"}, Accepted{"2*(-x)", "2*(-xx)", ItemKind::Algebraic, "2*(-x)"},
    Accepted{"(x+1)(x-1)", "(xx+1)*(xx-1)", ItemKind::Algebraic, "(x+1)*(x-1)"},
    Accepted{"2.50x", "2.5*xx", ItemKind::Algebraic, "2.5*x"}, Accepted{"007", "7", ItemKind::Constant, "7"},
    Accepted{".5x", "0.5*xx", ItemKind::Algebraic, "0.5*x"}, Accepted{"1.2.3x", "1.2*xx", ItemKind::Algebraic, "1.2*x"},
    Accepted{"2x^2-3sinx+pi", "2*xx^2-3*sinxx+(3.14159265358979)", ItemKind::WithFunction, "2*x^2-3*sinx+pi"},
    // A token after an inserted "*" ends a factor too.
    Accepted{"2x(x+1)", "2*xx*(xx+1)", ItemKind::Algebraic, "2*x*(x+1)"},
    Accepted{"2xx", "2*xx*xx", ItemKind::Algebraic, "2*x*x"}, Accepted{"x(x+1)", "xx*(xx+1)", ItemKind::Algebraic, "x*(x+1)"},
    Accepted{"2x2", "2*xx*2", ItemKind::Algebraic, "2*x*2"},
    // Numbers are shown without exponent, so that the display text reads back.
    Accepted{"0.00001x", "1E-05*xx", ItemKind::Algebraic, "0.00001*x"},
    Accepted{"10000000000000000x", "1E+16*xx", ItemKind::Algebraic, "10000000000000000*x"},
    Accepted{"123456789012345678", "1.23456789012346E+17", ItemKind::Constant, "123456789012346000"},
    Accepted{"x^0.000001", "xx^1E-06", ItemKind::Algebraic, "x^0.000001"}),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

// A function argument without parentheses runs over the factors joined by
// implicit multiplication, with their powers, and ends at an explicit
// operator, a closing parenthesis or the next function name.
INSTANTIATE_TEST_SUITE_P(SchoolArguments, AcceptedExpression, ::testing::Values(
    Accepted{"sinpix", "sin((3.14159265358979)*xx)", ItemKind::WithFunction, "sin(pi*x)"},
    Accepted{"cos2pix", "cos(2*(3.14159265358979)*xx)", ItemKind::WithFunction, "cos(2*pi*x)"},
    Accepted{"sinax", "sin((2)*xx)", ItemKind::WithFunction, "sin(a*x)"},
    Accepted{"sinx^2", "sin(xx^2)", ItemKind::WithFunction, "sin(x^2)"},
    Accepted{"lnx^2", "ln(xx^2)", ItemKind::WithFunction, "ln(x^2)"},
    Accepted{"3sin2x", "3*sin(2*xx)", ItemKind::WithFunction, "3*sin(2*x)"},
    Accepted{"sinxcosx", "sinxx*cosxx", ItemKind::WithFunction, "sinx*cosx"},
    Accepted{"sin2x+1", "sin(2*xx)+1", ItemKind::WithFunction, "sin(2*x)+1"},
    Accepted{"sinx/2", "sinxx/2", ItemKind::WithFunction, "sinx/2"},
    Accepted{"sin2*x", "sin2*xx", ItemKind::WithFunction, "sin2*x"},
    Accepted{"sin(x)^2", "sin(xx)^2", ItemKind::WithFunction, "sin(x)^2"},
    Accepted{"sin2(x+1)", "sin(2*(xx+1))", ItemKind::WithFunction, "sin(2*(x+1))"},
    Accepted{"sin(x+1)2", "sin(xx+1)*2", ItemKind::WithFunction, "sin(x+1)*2"},
    Accepted{"sinx^(1/2)", "sin(xx^(1/2))", ItemKind::WithFunction, "sin(x^(1/2))"},
    Accepted{"lnsin2x", "lnsin(2*xx)", ItemKind::WithFunction, "lnsin(2*x)"},
    Accepted{"sin2x^2cosx", "sin(2*xx^2)*cosxx", ItemKind::WithFunction, "sin(2*x^2)*cosx"},
    Accepted{"sqr(1+sin2x)", "sqr(1+sin(2*xx))", ItemKind::WithFunction, "sqr(1+sin(2*x))"},
    Accepted{"2^sinx2", "2^sin(xx*2)", ItemKind::WithFunction, "2^sin(x*2)"},
    Accepted{"1/2x", "1/2*xx", ItemKind::Algebraic, "1/2*x"}),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

TEST_F(NormaliserTest, StoresAttributesTokensAndCount)
{
    // The arguments are hide 1, colour 65535, width 3, XMax "5", XMin "-5" and a = 0.5. "2x+a"
    // becomes the five tokens 2 * xx + (0.5).
    parseFunction(table, 1, 1, 65535.0f, 3, "5", "-5", "----", "----", 0.5f, "2x+a");
    ASSERT_TRUE(accepted());
    EXPECT_EQ(at(field::Hide), Value::int16(1));
    EXPECT_EQ(at(field::Color), Value::single(65535.0f));
    EXPECT_EQ(at(field::DrawWidth), Value::int16(3));
    EXPECT_EQ(at(field::ConstA), Value::single(0.5f));
    EXPECT_EQ(at(field::XMax), Value::text("5"));
    EXPECT_EQ(at(field::XMin), Value::text("-5"));
    // Reserved9 is written as the 16-bit integer 0 even though no argument supplies it.
    EXPECT_EQ(at(field::Reserved9), Value::int16(0));
    EXPECT_EQ(at(field::TokenCount), Value::int16(5));
    EXPECT_EQ(at(field::Expression), Value::text("2*xx+(0.5)"));
    // Fields 12, 13 and 15 hold the second, third and fifth of the five tokens. Field 11 holds the
    // joined evaluator text.
    EXPECT_EQ(at(12), Value::text("*"));
    EXPECT_EQ(at(13), Value::text("xx"));
    EXPECT_EQ(at(15), Value::text("(0.5)"));
    EXPECT_TRUE(at(16).isEmpty());  // untouched after the last token
    EXPECT_EQ(at(field::Text), Value::text("2*x+a"));
}

TEST_F(NormaliserTest, KeepsALoneNumberAsANumber)
{
    // A lone number is stored in field 11 as a real, not as text.
    parse("2.5");
    ASSERT_TRUE(accepted());
    EXPECT_EQ(at(field::Expression), Value::real(2.5));
    EXPECT_EQ(at(field::Kind), Value::int16(kindNumber(ItemKind::Constant)));
}

TEST_F(NormaliserTest, WritesTheLoneMinusXIntoOneField)
{
    // "-x" counts as two tokens, yet field 12 is left as empty text, because both tokens are
    // written into one field.
    parse("-x");
    EXPECT_EQ(at(field::TokenCount), Value::int16(2));
    EXPECT_EQ(at(12), Value::text(""));
}

TEST_F(NormaliserTest, WritesTheConstantAWithSevenDigits)
{
    // a is written with seven significant digits. 0.1f shows as "0.1" and not with its full float
    // digits, and -1234567.8f rounds to "-1234568".
    parse("a", 0.1f);
    EXPECT_EQ(at(field::Expression), Value::text("(0.1)"));
    parse("a", -1234567.8f);
    EXPECT_EQ(at(field::Expression), Value::text("(-1234568)"));
}

class RejectedExpression : public NormaliserTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RejectedExpression, ClearsTheRow)
{
    // A refused input sets Used to 0 and every other field, from 2 up to kFields, to empty text; a
    // cleared row differs from a never-written one.
    parse(GetParam());
    EXPECT_EQ(at(field::Used), Value::int16(0));
    for (int f = 2; f <= kFields; ++f) EXPECT_EQ(at(f), Value::text("")) << "field " << f;
}

// Refused inputs include a space after a function name, a function applied directly to some other
// function names, a bare function name, single letters that name nothing, a leading or trailing
// operator, doubled signs, unbalanced or empty parentheses and a capital X.
INSTANTIATE_TEST_SUITE_P(Rejections, RejectedExpression, ::testing::Values(
    "", "sin x", "sin-x", "sinsinx", "sinlnx", "sin", "2sin", "lx", "lo", "sx", "cx", "tx", "px", "q", "y",
    "*x", "/x", "\\x", "^x", "x+", "x+*2", "2*-x", "x--1", "(x+1", "x+1)", ")x(", "(x)(", "((()))",
    "-", "+", "X",
    // What the evaluators could not read is refused when stored.
    "(x+)", "ln-x", "x()", "(/x)", "()", "2(*x)", "(x^)", "ln"),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

TEST_F(NormaliserTest, RejectsMoreTokensThanARowHolds)
{
    std::string fits = "x";
    // One x plus 63 pairs of "+x" makes 1 + 63*2 = 127 tokens, which still fits; one more "+x"
    // makes 129 and is refused.
    for (int i = 0; i < 63; ++i) fits += "+x";  // 127 tokens
    parse(fits);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(at(field::TokenCount), Value::int16(127));
    // Clearing between parses means each check sees only what its own parse wrote.
    clearItemRow(table, 1);
    parse(fits + "+x");
    EXPECT_FALSE(accepted());
    clearItemRow(table, 1);
    // 64 tokens typed, 127 once the "*" are in; one more factor overflows.
    parse(std::string(64, 'x'));
    EXPECT_TRUE(accepted());
    clearItemRow(table, 1);
    parse(std::string(65, 'x'));
    EXPECT_FALSE(accepted());
}

TEST_F(NormaliserTest, RejectsADigitRunBeyondTheDoubleRange)
{
    // 400 nines is about 1e400, beyond the largest double (about 1.8e308); 300 nines, about 1e300,
    // still fits.
    parse(std::string(400, '9') + "x");
    EXPECT_FALSE(accepted());
    parse(std::string(300, '9') + "x");
    EXPECT_TRUE(accepted());
}

// The same round trip over every input of the fuzz corpus the normaliser
// accepts (lower-cased and trimmed as the editor passes it).
TEST(NormaliserRoundTrip, HoldsOverTheFuzzCorpus)
{
    int accepted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZEL_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Each corpus file is read whole, in binary, as one input.
        const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each input is tried with a positive and a negative a, since a is written into the
        // evaluator text.
        for (float a : {1.5f, -0.25f}) {
            const NormalisedFunction first = normaliseExpression(input, a);
            if (!first.accepted) continue;
            ++accepted;
            const NormalisedFunction again = normaliseExpression(first.display, a);
            ASSERT_TRUE(again.accepted) << entry.path() << ": " << first.display;
            EXPECT_EQ(again.expression, first.expression) << entry.path() << ": " << first.display;
            EXPECT_EQ(again.kind, first.kind) << entry.path();
        }
    }
    EXPECT_GT(accepted, 20);  // the corpus holds enough typed functions to mean something
}

TEST(clearItemRow, EmptiesEveryFieldAndMarksTheRowUnused)
{
    ItemTable table;
    // Two fields are written first, so the clear has something to remove.
    table.at(5, field::Expression) = Value::text("xx");
    table.at(5, field::Color) = Value::single(1);
    clearItemRow(table, 5);
    // After the clear, Used is the number 0 and every other field is empty text, not left
    // unwritten.
    EXPECT_EQ(table.at(5, field::Used), Value::int16(0));
    for (int f = 2; f <= kFields; ++f) EXPECT_EQ(table.at(5, f), Value::text(""));
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

TEST(ConstantExpression, HasTheValueOfANumberOrAnExpressionWithoutX)
{
    const double pi = 3.141592653589793;
    // Accepted inputs include surrounding spaces, parentheses, pi in either case, e, sqr,
    // full-width digits and minus, the root sign and implicit products like 2pi. 1e-400 underflows
    // to 0 and is accepted.
    const std::pair<const char*, double> values[] = {
        {"2.5", 2.5}, {" -1 ", -1}, {"1E+05", 1e5}, {"(2)", 2}, {"pi", pi}, {"-pi", -pi}, {"2pi/3", 2 * pi / 3},
        {"1/2", 0.5}, {"sqr2", std::sqrt(2.0)}, {"PI/2", pi / 2}, {"e^2", std::exp(1.0) * std::exp(1.0)},
        {"3.14159265358979", pi}, {"tan(pi/4)", std::tan(pi / 4)}, {"abs(-3)", 3},
        {"３", 3}, {"－1", -1}, {"√4", 2}, {"1e-400", 0},
    };
    for (const auto& [text, value] : values) EXPECT_EQ(constantExpressionValue(text), value) << text;
    // Refused inputs include blank text, a decimal comma, x, a with no value given, division by
    // zero, ln of a negative number, tan(pi/2), unbalanced parentheses, a bare function name and
    // any number that overflows the double range.
    for (const char* text : {"", "  ", "2,5", "abc", "x", "2x", "a", "2a", "1/0", "ln(-1)", "tan(pi/2)", "(1", "sin",
                             "1E+400", "-1e400", "( 1E+400 )"})
        EXPECT_FALSE(constantExpressionValue(text).has_value()) << text;
    // Given a value for a, the constant a takes part: 2 * 1.5 = 3.
    EXPECT_EQ(constantExpressionValue("2a", 1.5f), 3.0);
    EXPECT_EQ(constantExpressionValue("tan(1)+a", 0.0f), std::tan(1.0));
}

}  // namespace
}  // namespace zel
