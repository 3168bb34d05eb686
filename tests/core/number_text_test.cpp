/*
 * Tests the number-text helpers. formatNumber writes a number, roundHalfEven rounds ties to even,
 * and leadingNumber and scanNumber read the number at the front of a text. readsAsNumber and
 * parseNumber accept a whole text, decimalValue and exactNumber read a decimal, plainNumberText
 * writes without an exponent, and singleValue narrows to float. Reading and writing must use a
 * point as the decimal mark under any C locale, and out-of-range texts must still be told apart as
 * overflow or underflow.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace zel;

TEST(NumberText, FormatsLikeTheProgram)
{
    // At most 15 significant digits are written, with trailing zeros dropped, so √2 ends in "731".
    // The E form, with a signed two-digit exponent, starts at 1e15 (1e14 stays plain) and below
    // 1e-4 (0.0001 stays plain, 0.00001 gives "1E-05").
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {2.5, "2.5"},
        {7, "7"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"},
        {std::sqrt(2.0), "1.4142135623731"},
        {0.479425538604203, "0.479425538604203"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {-2e20, "-2E+20"},
        {16744448, "16744448"},
        {9.9999999999999999, "10"},
        {123456789012345678.0, "1.23456789012346E+17"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text) << value;
    // The second argument sets the digit count. The float 0.1f is not exactly 0.1, but at seven
    // digits it prints as "0.1".
    EXPECT_EQ(formatNumber(0.1f, 7), "0.1");
    EXPECT_EQ(formatNumber(-0.5f, 7), "-0.5");
}

TEST(NumberText, RoundsHalvesToEven)
{
    // Only exact ties go to the even neighbour: 2.5 and -2.5 go toward zero, while 3.5 goes up to
    // 4.
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.6, 3}, {2.4, 2}};
    for (const auto& [v, r] : cases) EXPECT_EQ(roundHalfEven(v), r) << v;
}

TEST(NumberText, LeadingNumberReadsTheNumberATextBeginsWith)
{
    // Leading spaces are skipped and the longest number prefix is read. An exponent marker with no
    // digits after it is left out ("1e" gives 1), and a text with no number gives 0.
    const std::pair<const char*, double> cases[] = {
        {"1.2", 1.2}, {"  3abc", 3}, {"-0.5", -0.5}, {".5", 0.5}, {"1e1", 10}, {"2E-3x", 0.002},
        {"1e", 1},    {"abc", 0},    {"", 0},         {"-", 0},    {"+4", 4},   {"1.2.3", 1.2},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(leadingNumber(text), value) << text;
}

TEST(NumberText, NumericTest)
{
    // The whole text must be one number. Surrounding spaces and a single pair of parentheses are
    // allowed; "1e400" fails because it overflows a double.
    const char* pass[] = {"3", " 3.5 ", "-2", "(3.1415926)", "(-2)", "1E+05", ".5", "+1"};
    const char* fail[] = {"", "   ", "abc", "3x", "()", "1 2", "((2))", "-", "1e400"};
    for (const char* t : pass) EXPECT_TRUE(readsAsNumber(t)) << t;
    for (const char* t : fail) EXPECT_FALSE(readsAsNumber(t)) << t;
    EXPECT_EQ(parseNumber("(-2)"), -2.0);
}

TEST(NumberText, ReadsAndWritesThePointWhateverTheLocale)
{
    // The current locale name is copied, because a later setlocale call may overwrite the buffer
    // that setlocale returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale is installed here";
    EXPECT_EQ(formatNumber(2.5), "2.5");
    EXPECT_EQ(leadingNumber("2.5"), 2.5);
    EXPECT_EQ(parseNumber("1.5E-05"), 1.5e-5);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberText, DecimalValueBeyondTheDoubleRange)
{
    // Overflow reads as ±HUGE_VAL, while underflow reads as 0.
    EXPECT_EQ(decimalValue("1e400"), HUGE_VAL);
    EXPECT_EQ(decimalValue("-1e400"), -HUGE_VAL);
    EXPECT_EQ(decimalValue("1e-400"), 0.0);
    EXPECT_EQ(decimalValue("+4.25"), 4.25);
}

TEST(NumberText, ThePiAndETextsReadAsPiAndE)
{
    // Only the 15-digit texts that formatNumber writes for π and e read back as the full doubles.
    // A shorter text, or the 2π text, keeps its literal value.
    const std::pair<const char*, double> cases[] = {
        {"3.14159265358979", 3.141592653589793}, {"-3.14159265358979", -3.141592653589793},
        {"2.71828182845905", 2.718281828459045}, {"3.1415926535897", 3.1415926535897},
        {"3.141592653589793", 3.141592653589793}, {"6.28318530717959", 6.28318530717959},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(decimalValue(text), value) << text;
    EXPECT_EQ(parseNumber("(3.14159265358979)"), 3.141592653589793);
    EXPECT_EQ(formatNumber(3.141592653589793), "3.14159265358979");
    EXPECT_EQ(formatNumber(2.718281828459045), "2.71828182845905");
}

// One scanner: a huge mantissa with a small negative exponent is still huge.
TEST(NumberText, ScannerTellsOverflowFromUnderflow)
{
    // A 401-digit mantissa, far beyond the double range whatever small exponent follows it.
    const std::string big = "1" + std::string(400, '0');
    struct Case { std::string text; double value; bool overflow; std::size_t length; };
    // length counts the characters consumed. For the second case that is 2 + 400 + 1 + 4 = 407, a
    // value near 1e-396 that underflows to 0 without the overflow flag. "1E+" consumes only the
    // "1".
    const Case cases[] = {
        {big + "E-05", HUGE_VAL, true, big.size() + 4},
        {"0." + std::string(400, '0') + "1E+05", 0.0, false, 407},
        {"1e-400", 0.0, false, 6}, {"-1e400", -HUGE_VAL, true, 6}, {big, HUGE_VAL, true, big.size()},
        {"1E+", 1.0, false, 1}, {"2.5x", 2.5, false, 3}, {".5", 0.5, false, 2}, {"1.2.3", 1.2, false, 3},
        {"x", 0.0, false, 0}, {"-", 0.0, false, 0},
    };
    for (const Case& c : cases) {
        const ScannedNumber n = scanNumber(c.text);
        EXPECT_EQ(n.value, c.value) << c.text.substr(0, 12);
        EXPECT_EQ(n.range == ScannedNumber::Range::Overflow, c.overflow) << c.text.substr(0, 12);
        EXPECT_EQ(n.length, c.length) << c.text.substr(0, 12);
    }
    // With the second flag false a leading sign is not taken, so "-1" scans nothing. With the
    // third also false the exponent is not read either, which leaves "1e5" at one character.
    EXPECT_EQ(scanNumber("1e5", false, false).length, 1u);
    EXPECT_EQ(scanNumber("-1", false).length, 0u);
    // exactNumber gives no value on overflow but 0 on underflow.
    EXPECT_FALSE(exactNumber(big + "E-05"));
    EXPECT_EQ(exactNumber("1E-400"), 0.0);
}

TEST(NumberText, PlainTextsHaveNoExponent)
{
    // Past 15 significant digits zeros are written, so 123456789012345678 becomes
    // 123456789012346000.
    const std::pair<double, const char*> cases[] = {
        {0.00001, "0.00001"}, {-1.5e-7, "-0.00000015"}, {1e16, "10000000000000000"},
        {123456789012345678.0, "123456789012346000"}, {2.5, "2.5"}, {0, "0"}, {1e-20, "0.00000000000000000001"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(plainNumberText(value), text) << value;
}

TEST(NumberText, SingleValueRefusesWhatASingleCannotHold)
{
    // Values within the float range are kept, subnormals and -0.0 included. Finite values that
    // would round to zero or beyond the float maximum are refused, as are infinities and NaN.
    const std::pair<double, float> kept[] = {
        {0, 0.0f}, {-0.0, -0.0f}, {2.5, 2.5f}, {0.1, 0.1f}, {-7, -7.0f}, {3e38, 3e38f}, {-3e38, -3e38f},
        {1e-40, 1e-40f},  // a subnormal single is still not 0
    };
    for (const auto& [v, single] : kept) {
        const std::optional<float> s = singleValue(v);
        ASSERT_TRUE(s) << v;
        EXPECT_EQ(*s, single) << v;
    }
    for (double v : {1e39, -1e39, 1e300, -1e300, 1e-50, -1e-50, 5e-324, HUGE_VAL, -HUGE_VAL, std::nan("")})
        EXPECT_FALSE(singleValue(v)) << v;
}
