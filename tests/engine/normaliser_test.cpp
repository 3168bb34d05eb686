/*
 * Tests ParseFunc, which reads a typed school-notation formula into one row of an ItemTable. On
 * success the row is marked used and gets a kind, a display text and the normalised expression: x
 * becomes xx, implied products get an explicit "*", and a, pi and e become numbers in parentheses.
 * The tokens go into consecutive fields, with their count stored alongside. A refused formula
 * leaves Used at 0 and every field from 2 to kFields as empty text, the same state ClearRow
 * produces.
 */
#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include "param_name.h"

#include <string>

namespace zel {
namespace {

// Parses into row 1 of a fresh table the way the function editor does.
class NormaliserTest : public ::testing::Test {
protected:
    // Only the expression and the value substituted for a vary here. Every other argument is
    // fixed: row 1, hide flag 0, colour 255, width 2 and "----" for the four text fields, in the
    // order StoresAttributesTokensAndCount spells out.
    void parse(const std::string& expression, float a = 0)
    {
        ParseFunc(table, 1, 0, 255.0f, 2, "----", "----", "----", "----", a, expression);
    }
    const Value& at(int fieldNo) const { return table.at(1, fieldNo); }
    // Used holds int16 1 after acceptance and int16 0 after a refusal or ClearRow.
    bool accepted() const { return at(field::Used) == Value::int16(1); }

    ItemTable table;
};

struct Accepted {
    const char* input;
    const char* expression;  // field 11
    int kind;
    const char* display;     // field 138
};

void PrintTo(const Accepted& c, std::ostream* os) { *os << "'" << c.input << "'"; }

class AcceptedExpression : public NormaliserTest, public ::testing::WithParamInterface<Accepted> {};

TEST_P(AcceptedExpression, IsNormalisedAndClassified)
{
    const Accepted& c = GetParam();
    // With a = 2, "a" is stored as "(2)", while the display text keeps the letter.
    parse(c.input, 2.0f);
    ASSERT_TRUE(accepted());
    EXPECT_EQ(table.expression(1), c.expression);
    EXPECT_EQ(at(field::Kind), Value::int16(static_cast<std::int16_t>(c.kind)));
    EXPECT_EQ(at(field::Text).textValue(), c.display);
}

// Numbers are rewritten in plain form ("007" → "7", ".5" → "0.5", "2.50" → "2.5"). The display
// text differs from the expression only in keeping x, a, pi and e as typed.
INSTANTIATE_TEST_SUITE_P(SchoolNotation, AcceptedExpression, ::testing::Values(
    Accepted{"x", "xx", KindPlainX, "x"}, Accepted{"-x", "-xx", KindPlainX, "-x"},
    Accepted{"(x)", "(xx)", KindPlainX, "(x)"}, Accepted{"+x", "+xx", KindPlainX, "+x"},
    Accepted{"2x", "2*xx", KindAlgebraic, "2*x"}, Accepted{"x2", "xx*2", KindAlgebraic, "x*2"},
    Accepted{"xx", "xx*xx", KindAlgebraic, "x*x"}, Accepted{"x*x", "xx*xx", KindAlgebraic, "x*x"},
    Accepted{"x^2+1", "xx^2+1", KindAlgebraic, "x^2+1"}, Accepted{"3/4", "3/4", KindConstant, "3/4"},
    Accepted{"sinx", "sinxx", KindWithFunction, "sinx"}, Accepted{"sin(x)", "sin(xx)", KindWithFunction, "sin(x)"},
    Accepted{"3sinx", "3*sinxx", KindWithFunction, "3*sinx"}, Accepted{"sin2x", "sin2*xx", KindWithFunction, "sin2*x"},
    Accepted{"sinpi", "sin(3.14159265358979)", KindWithFunction, "sinpi"},
    Accepted{"2pi", "2*(3.14159265358979)", KindConstant, "2*pi"},
    Accepted{"a", "(2)", KindConstant, "a"}, Accepted{"ax", "(2)*xx", KindAlgebraic, "a*x"},
    Accepted{"ex", "(2.71828182845905)*xx", KindAlgebraic, "e*x"},
    Accepted{"exp1", "exp1", KindWithFunction, "exp1"}, Accepted{"lnx", "lnxx", KindWithFunction, "lnx"},
    Accepted{"lnsinx", "lnsinxx", KindWithFunction, "lnsinx"}, Accepted{"2*(-x)", "2*(-xx)", KindAlgebraic, "2*(-x)"},
    Accepted{"(x+1)(x-1)", "(xx+1)*(xx-1)", KindAlgebraic, "(x+1)*(x-1)"},
    Accepted{"2.50x", "2.5*xx", KindAlgebraic, "2.5*x"}, Accepted{"007", "7", KindConstant, "7"},
    Accepted{".5x", "0.5*xx", KindAlgebraic, "0.5*x"}, Accepted{"1.2.3x", "1.2*xx", KindAlgebraic, "1.2*x"},
    Accepted{"2x^2-3sinx+pi", "2*xx^2-3*sinxx+(3.14159265358979)", KindWithFunction, "2*x^2-3*sinx+pi"},
    // A token after an inserted "*" ends a factor too.
    Accepted{"2x(x+1)", "2*xx*(xx+1)", KindAlgebraic, "2*x*(x+1)"},
    Accepted{"2xx", "2*xx*xx", KindAlgebraic, "2*x*x"}, Accepted{"x(x+1)", "xx*(xx+1)", KindAlgebraic, "x*(x+1)"},
    Accepted{"2x2", "2*xx*2", KindAlgebraic, "2*x*2"}),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

TEST_F(NormaliserTest, StoresAttributesTokensAndCount)
{
    // Besides the expression, the row records the hide flag, colour, width, the constant a and two
    // range texts.
    ParseFunc(table, 1, 1, 65535.0f, 3, "5", "-5", "----", "----", 0.5f, "2x+a");
    ASSERT_TRUE(accepted());
    EXPECT_EQ(at(field::Hide), Value::int16(1));
    EXPECT_EQ(at(field::Color), Value::single(65535.0f));
    EXPECT_EQ(at(field::DrawWidth), Value::int16(3));
    EXPECT_EQ(at(field::ConstA), Value::single(0.5f));
    EXPECT_EQ(at(field::XMax), Value::text("5"));
    EXPECT_EQ(at(field::XMin), Value::text("-5"));
    EXPECT_EQ(at(field::Reserved9), Value::int16(0));
    // "2*xx+(0.5)" splits into the five tokens 2, *, xx, + and (0.5). The first four and the count
    // are checked here, and field 16 after the last token stays empty.
    EXPECT_EQ(at(field::TokenCount), Value::int16(5));
    EXPECT_EQ(at(field::Expression), Value::text("2*xx+(0.5)"));
    EXPECT_EQ(at(12), Value::text("*"));
    EXPECT_EQ(at(13), Value::text("xx"));
    EXPECT_EQ(at(15), Value::text("(0.5)"));
    EXPECT_TRUE(at(16).isEmpty());  // untouched after the last token
    EXPECT_EQ(at(field::Text), Value::text("2*x+a"));
}

TEST_F(NormaliserTest, KeepsALoneNumberAsANumber)
{
    parse("2.5");
    ASSERT_TRUE(accepted());
    // A lone number is stored as a real value, not as text.
    EXPECT_EQ(at(field::Expression), Value::real(2.5));
    EXPECT_EQ(at(field::Kind), Value::int16(KindConstant));
}

TEST_F(NormaliserTest, WritesTheLoneMinusXIntoOneField)
{
    parse("-x");
    // The count is 2 even though the whole "-xx" sits in one field and field 12 is left as empty
    // text.
    EXPECT_EQ(at(field::TokenCount), Value::int16(2));
    EXPECT_EQ(at(12), Value::text(""));
}

TEST_F(NormaliserTest, WritesTheConstantAWithSevenDigits)
{
    // The constant a is written with seven significant digits, so -1234567.8f is stored as
    // -1234568.
    parse("a", 0.1f);
    EXPECT_EQ(at(field::Expression), Value::text("(0.1)"));
    parse("a", -1234567.8f);
    EXPECT_EQ(at(field::Expression), Value::text("(-1234568)"));
}

class RejectedExpression : public NormaliserTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RejectedExpression, ClearsTheRow)
{
    parse(GetParam());
    EXPECT_EQ(at(field::Used), Value::int16(0));
    for (int f = 2; f <= kFields; ++f) EXPECT_EQ(at(f), Value::text("")) << "field " << f;
}

INSTANTIATE_TEST_SUITE_P(Rejections, RejectedExpression, ::testing::Values(
    "", "sin x", "sin-x", "sinsinx", "sinlnx", "sin", "2sin", "lx", "lo", "sx", "cx", "tx", "px", "q", "y",
    "*x", "/x", "\\x", "^x", "x+", "x+*2", "2*-x", "x--1", "x^-1", "(x+1", "x+1)", ")x(", "(x)(", "((()))",
    "-", "+", "X"),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

TEST_F(NormaliserTest, RejectsMoreTokensThanARowHolds)
{
    std::string fits = "x";
    // One x plus 63 pairs of "+" and "x" gives 1 + 126 = 127 tokens, which is the most a row
    // holds. One more "+x" makes 129 and is refused.
    for (int i = 0; i < 63; ++i) fits += "+x";  // 127 tokens
    parse(fits);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(at(field::TokenCount), Value::int16(127));
    ClearRow(table, 1);
    parse(fits + "+x");
    EXPECT_FALSE(accepted());
    ClearRow(table, 1);
    // 64 tokens typed, 127 once the "*" are in; one more factor overflows.
    parse(std::string(64, 'x'));
    EXPECT_TRUE(accepted());
    ClearRow(table, 1);
    // 65 factors need 64 inserted "*", which makes 129 tokens.
    parse(std::string(65, 'x'));
    EXPECT_FALSE(accepted());
}

TEST_F(NormaliserTest, RejectsADigitRunBeyondTheDoubleRange)
{
    // A run of 400 nines is larger than the largest double, so the formula is refused, while 300
    // nines still fit.
    parse(std::string(400, '9') + "x");
    EXPECT_FALSE(accepted());
    parse(std::string(300, '9') + "x");
    EXPECT_TRUE(accepted());
}

TEST(ClearRow, EmptiesEveryFieldAndMarksTheRowUnused)
{
    ItemTable table;
    table.at(5, 11) = Value::text("xx");
    table.at(5, 3) = Value::single(1);
    // Fields holding a text and a single alike come back as empty text.
    ClearRow(table, 5);
    EXPECT_EQ(table.at(5, field::Used), Value::int16(0));
    for (int f = 2; f <= kFields; ++f) EXPECT_EQ(table.at(5, f), Value::text(""));
}

}  // namespace
}  // namespace zel
