// Texts as students type them: what the normaliser reads them as (the
// display text, with the parentheses it decided), or why it refuses them
// and where.

#include "engine/evaluators.h"
#include "engine/expression_tree.h"
#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "param_name.h"

namespace zel {
namespace {

// One accepted input and the display text the normaliser must produce for it, with the parentheses
// it decided shown.
struct Reading {
    const char* input;
    const char* reading;  // the display text
};

// gtest finds this printer by argument lookup and uses it to show a failing case as its quoted
// input, not as a raw dump of the struct's bytes.
void PrintTo(const Reading& c, std::ostream* os) { *os << "'" << c.input << "'"; }

class AcceptedReading : public ::testing::TestWithParam<Reading> {};

TEST_P(AcceptedReading, ShowsHowTheTextWasRead)
{
    // The constant a is 2 here, but displays keep the letter a (asinx reads as a*sinx), so its
    // value never shows in the expected text.
    const NormalisedFunction n = normaliseExpression(GetParam().input, 2.0f);
    ASSERT_TRUE(n.accepted) << refusalText(n.refusal);
    // The refusal converts to bool, so an accepted text must also carry no leftover refusal.
    EXPECT_FALSE(n.refusal);
    EXPECT_EQ(n.display, GetParam().reading);
}

// The reading, typed again, is the same function.
TEST_P(AcceptedReading, TypedAgainGivesTheSameEvaluatorText)
{
    const NormalisedFunction first = normaliseExpression(GetParam().input, 2.0f);
    ASSERT_TRUE(first.accepted);
    // The display must be a fixed point: reading it again gives the same evaluator text, display
    // and kind, so the parentheses it shows never change the meaning when a student retypes it.
    const NormalisedFunction again = normaliseExpression(first.display, 2.0f);
    ASSERT_TRUE(again.accepted) << first.display << ": " << refusalText(again.refusal);
    EXPECT_EQ(again.expression, first.expression);
    EXPECT_EQ(again.display, first.display);
    EXPECT_EQ(again.kind, first.kind);
}

// Each case is named after its input through caseText, so a failure names the typed text. In x^-2x
// the minus binds only to 2, giving x^(-2)*x, while sin2x takes all of 2x as its argument.
INSTANTIATE_TEST_SUITE_P(SchoolNotation, AcceptedReading, ::testing::Values(
    Reading{"sin2x", "sin(2*x)"}, Reading{"1/2x", "1/2*x"}, Reading{".5x", "0.5*x"}, Reading{"2.", "2"},
    Reading{"x^-1", "x^(-1)"}, Reading{"2^-x", "2^(-x)"}, Reading{"e^-x", "e^(-x)"}, Reading{"x^+2", "x^(+2)"},
    Reading{"x^-2x", "x^(-2)*x"}, Reading{"2^-(x+1)", "2^(-(x+1))"}, Reading{"sinx^-1", "sin(x^(-1))"},
    Reading{"2^-sin2x", "2^(-sin(2*x))"}, Reading{"(x+1)^-2", "(x+1)^(-2)"},
    // An a before sin stays the constant a: asinx is a*sinx as it always was.
    Reading{"asinx", "a*sinx"}, Reading{"acosx", "a*cosx"}, Reading{"atan2x", "a*tan(2*x)"}),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

// Familiar spellings map to the evaluator names (sqrt to sqr, lg to log). Bars become abs and are
// paired by position, so ||x|-1| nests while |x||x-1| is a product of two abs terms.
INSTANTIATE_TEST_SUITE_P(FamiliarNames, AcceptedReading, ::testing::Values(
    Reading{"sqrt(x)", "sqr(x)"}, Reading{"sqrtx", "sqrx"}, Reading{"sqrt2x", "sqr(2*x)"},
    Reading{"lgx", "logx"}, Reading{"lg(x+1)", "log(x+1)"}, Reading{"2lg10x", "2*log(10*x)"},
    Reading{"arcsinx", "arcsinx"}, Reading{"arccos(x/2)", "arccos(x/2)"}, Reading{"arctan2x", "arctan(2*x)"},
    Reading{"2arcsinx+pi", "2*arcsinx+pi"},
    Reading{"|x|", "abs(x)"}, Reading{"2|x|", "2*abs(x)"}, Reading{"|x|+|x-1|", "abs(x)+abs(x-1)"},
    Reading{"||x|-1|", "abs(abs(x)-1)"}, Reading{"|x||x-1|", "abs(x)*abs(x-1)"}, Reading{"|-x|", "abs(-x)"},
    Reading{"|x|^2", "abs(x)^2"}, Reading{"sin|x|", "sin(abs(x))"}, Reading{"ln|x|", "ln(abs(x))"},
    Reading{"|sinx|", "abs(sinx)"}, Reading{"(|x|-1)", "(abs(x)-1)"}, Reading{"||x||", "abs(abs(x))"},
    Reading{"|x|-|2x|", "abs(x)-abs(2*x)"}),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

// What a Chinese input method types, alone and mixed with ASCII.
INSTANTIATE_TEST_SUITE_P(InputMethod, AcceptedReading, ::testing::Values(
    Reading{"ｓｉｎ２ｘ", "sin(2*x)"}, Reading{"ＳＩＮＸ", "sinx"}, Reading{"（x+1）（x－1）", "(x+1)*(x-1)"},
    Reading{"2×3", "2*3"}, Reading{"2·x", "2*x"}, Reading{"6÷2x", "6/2*x"}, Reading{"x−1", "x-1"},
    Reading{"x²", "x^2"}, Reading{"2x³+x²", "2*x^3+x^2"}, Reading{"2πx", "2*pi*x"}, Reading{"sinπx", "sin(pi*x)"},
    Reading{"√x", "sqrx"}, Reading{"√(x+1)", "sqr(x+1)"}, Reading{"√2x", "sqr(2*x)"}, Reading{"x　", "x"},
    Reading{"　x+1　", "x+1"}, Reading{"x……2", "x^2"}, Reading{"0。5x", "0.5*x"}, Reading{"【x+1】²", "(x+1)^2"},
    Reading{"［x+1］＊２", "(x+1)*2"}, Reading{"｛x｝", "(x)"}, Reading{"｜x｜", "abs(x)"}, Reading{"x＾－１", "x^(-1)"},
    Reading{"ｌｇｘ＋ｅ", "logx+e"}, Reading{"１．５ｘ／２", "1.5*x/2"}, Reading{"sin（2x）", "sin(2*x)"},
    Reading{"[x]", "(x)"}, Reading{"{x+1}/2", "(x+1)/2"}),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

// Long chains of bars with one reading are read, however many bars they
// have; three products of bars in a row have two readings.
TEST(AbsoluteBars, LongChainsWithOneReadingAreRead)
{
    // sum holds 16 bar pairs joined by +, and nested wraps x in 20 pairs. Each has only one
    // reading, so the number of bars alone must never lead to a refusal.
    std::string sum = "|x|", nested = "x";
    for (int i = 0; i < 15; ++i) sum += "+|x|";
    for (int i = 0; i < 20; ++i) nested = "|" + nested + "|";
    for (const std::string& typed : {sum, nested, std::string("|x|+||x|-1|-|2x|")}) {
        const NormalisedFunction n = normaliseExpression(typed, 1.0f);
        EXPECT_TRUE(n.accepted) << typed << ": " << refusalText(n.refusal);
    }
    // Three bar products in a row can be paired in two ways, so the refusal must name
    // AmbiguousBars rather than some other reason.
    EXPECT_EQ(normaliseExpression("|x||x||x|", 1.0f).refusal.reason, RefusalReason::AmbiguousBars);
}

// The input method's forms and their ASCII give one evaluator text.
TEST(InputMethod, ReadsLikeItsAsciiForm)
{
    // Both sides go through normaliseExpression, so the test holds the two readings to the same
    // evaluator text, not to a fixed string; e^－x² must read exactly as the ASCII e^(-x)^2 does.
    const std::pair<const char*, const char*> pairs[] = {
        {"２ｘ²－３ｓｉｎｘ＋π", "2x^2-3sinx+pi"}, {"√（x²＋1）", "sqr(x^2+1)"}, {"|x|·lgx", "abs(x)*logx"},
        {"x÷(x−1)", "x/(x-1)"}, {"arcsin（x／2）", "arcsin(x/2)"}, {"e^－x²", "e^(-x)^2"},
    };
    for (const auto& [typed, ascii] : pairs) {
        const NormalisedFunction n = normaliseExpression(typed, 1.0f);
        ASSERT_TRUE(n.accepted) << typed << ": " << refusalText(n.refusal);
        EXPECT_EQ(n.expression, normaliseExpression(ascii, 1.0f).expression) << typed;
    }
}

// Over many texts put together from the pieces students type: whatever is
// accepted reads back, from its reading, as the same evaluator text; and
// whatever is refused says why, within the text.
TEST(TypedAgain, EveryAcceptedReadingGivesTheSameEvaluatorText)
{
    // x and | appear twice so they are drawn more often. Full-width, superscript and operator
    // symbols sit among the ASCII pieces, so random texts mix both kinds of typing.
    const char* const pieces[] = {
        "x", "x", "2", ".5", "3.", "10", "pi", "π", "e", "a", "sin", "cos", "tan", "ln", "lg", "log", "sqrt", "√",
        "arcsin", "arccos", "arctan", "abs", "exp", "|", "|", "(", ")", "（", "）", "[", "]", "+", "-", "*", "/",
        "^", "^-", "²", "³", "×", "·", "÷", "−", "２", "ｘ", "＋", "\\", " ",
    };
    // A fixed seed makes the 30000 texts the same on every run, so any failure can be reproduced
    // from the typed text in its message.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    // Each text joins 1 to 10 pieces; pieces are whole tokens such as "arcsin" or "^-", so the
    // length in characters varies more widely.
    std::uniform_int_distribution<int> length(1, 10);
    int accepted = 0;
    for (int k = 0; k < 30000; ++k) {
        std::string typed;
        for (int n = length(random); n > 0; --n) typed += pieces[piece(random)];
        const NormalisedFunction first = normaliseExpression(typed, 0.5f);
        // A refused text must still carry a reason and a non-empty message; the loop then moves on
        // without checking a reading.
        if (!first.accepted) {
            ASSERT_TRUE(first.refusal) << typed;
            ASSERT_FALSE(refusalText(first.refusal).empty()) << typed;
            continue;
        }
        ++accepted;
        // The display is read again with the same a (0.5), and only the evaluator text and the
        // kind are compared; the display itself may differ from the typed text.
        const NormalisedFunction again = normaliseExpression(first.display, 0.5f);
        ASSERT_TRUE(again.accepted) << typed << " read as " << first.display << ": " << refusalText(again.refusal);
        ASSERT_EQ(again.expression, first.expression) << typed << " read as " << first.display;
        ASSERT_EQ(again.kind, first.kind) << typed;
    }
    // With too few accepted texts the round-trip checks above would prove little, so most random
    // texts must still be readable.
    EXPECT_GT(accepted, 1000);  // enough accepted texts to mean something
}

// A refused input with its reason, the span [begin, end) of typed characters it names, and the
// full message text.
struct Refused {
    const char* input;
    RefusalReason reason;
    // Both count characters, not bytes: in "2x＃" the full-width sign spans 2 to 3, though it takes
    // three bytes in UTF-8.
    int begin, end;       // typed characters
    const char* message;  // the Chinese text
};

void PrintTo(const Refused& c, std::ostream* os) { *os << "'" << c.input << "'"; }

class RefusedText : public ::testing::TestWithParam<Refused> {};

// Messages give one-based positions: begin 1 and end 3 print as 第 2–3 个字符, and a one-character
// span prints only end, as 第 4 个字符 for begin 3 and end 4.
TEST_P(RefusedText, TellsWhyAndWhere)
{
    const Refused& c = GetParam();
    const NormalisedFunction n = normaliseExpression(c.input, 1.0f);
    EXPECT_FALSE(n.accepted);
    EXPECT_EQ(n.refusal.reason, c.reason);
    EXPECT_EQ(n.refusal.begin, c.begin);
    EXPECT_EQ(n.refusal.end, c.end);
    EXPECT_EQ(refusalText(n.refusal), c.message);
}

using R = RefusalReason;

INSTANTIATE_TEST_SUITE_P(EveryReason, RefusedText, ::testing::Values(
    Refused{"", R::Empty, 0, 0, "表达式是空的"}, Refused{"　 ", R::Empty, 2, 2, "表达式是空的"},
    Refused{"sin x", R::Blank, 3, 4, "第 4 个字符：表达式中间不能有空格"},
    Refused{"sin　x", R::Blank, 3, 4, "第 4 个字符：表达式中间不能有空格"},
    Refused{"2x#", R::UnknownCharacter, 2, 3, "第 3 个字符：无法识别的字符 '#'"},
    Refused{"x+y", R::UnknownCharacter, 2, 3, "第 3 个字符：无法识别的字符 'y'"},
    Refused{"2x＃", R::UnknownCharacter, 2, 3, "第 3 个字符：无法识别的字符 '＃'"},
    Refused{"x＋？", R::UnknownCharacter, 2, 3, "第 3 个字符：无法识别的字符 '？'"},
    Refused{"x+好", R::UnknownCharacter, 2, 3, "第 3 个字符：无法识别的字符 '好'"},
    Refused{"sinh(x)", R::UnknownName, 0, 4, "未知的函数名 'sinh'"},
    Refused{"2arcsecx", R::UnknownName, 1, 7, "未知的函数名 'arcsec'"},
    Refused{"*x", R::MissingOperandBefore, 0, 1, "第 1 个字符：'*' 前缺少运算数"},
    Refused{"2+*3", R::MissingOperandBefore, 2, 3, "第 3 个字符：'*' 前缺少运算数"},
    Refused{"(*x)", R::MissingOperandBefore, 1, 2, "第 2 个字符：'*' 前缺少运算数"},
    Refused{"x+", R::MissingOperandAfter, 1, 2, "第 2 个字符：'+' 后缺少运算数"},
    Refused{"(x+)", R::MissingOperandAfter, 2, 3, "第 3 个字符：'+' 后缺少运算数"},
    Refused{"x^-", R::MissingOperandAfter, 2, 3, "第 3 个字符：'-' 后缺少运算数"},
    Refused{"2*-x", R::NegativeOperand, 1, 3, "第 2–3 个字符：运算符后的负数要加括号，请写作 *(-…)"},
    Refused{"2×－x", R::NegativeOperand, 1, 3, "第 2–3 个字符：运算符后的负数要加括号，请写作 ×(－…)"},
    Refused{"x--1", R::NegativeOperand, 1, 3, "第 2–3 个字符：运算符后的负数要加括号，请写作 -(-…)"},
    Refused{"sin", R::MissingArgument, 0, 3, "第 1–3 个字符：函数 'sin' 后缺少自变量"},
    Refused{"sin-x", R::MissingArgument, 0, 3, "第 1–3 个字符：函数 'sin' 后缺少自变量"},
    Refused{"2+ln", R::MissingArgument, 2, 4, "第 3–4 个字符：函数 'ln' 后缺少自变量"},
    Refused{"√", R::MissingArgument, 0, 1, "第 1 个字符：函数 '√' 后缺少自变量"},
    Refused{"sinlnx", R::FunctionArgument, 0, 3, "第 1–3 个字符：函数作自变量要加括号，请写作 sin(ln…)"},
    Refused{"x+1)", R::UnmatchedClose, 3, 4, "第 4 个字符：括号不配对，')' 前面没有对应的左括号"},
    Refused{"(x+1", R::UnmatchedOpen, 0, 1, "第 1 个字符：括号不配对，'(' 后面没有对应的右括号"},
    Refused{"（x＋1", R::UnmatchedOpen, 0, 1, "第 1 个字符：括号不配对，'（' 后面没有对应的右括号"},
    Refused{")x(", R::UnmatchedClose, 0, 1, "第 1 个字符：括号不配对，')' 前面没有对应的左括号"},
    Refused{"[x+1)", R::MismatchedBrackets, 4, 5, "第 5 个字符：括号不配对，'[' 与 ')' 不是一对"},
    Refused{"x()", R::EmptyParentheses, 1, 3, "第 2–3 个字符：括号中缺少内容"},
    Refused{"|x", R::UnmatchedBar, 0, 1, "第 1 个字符：绝对值符号 '|' 不配对"},
    Refused{"|x|+|", R::UnmatchedBar, 4, 5, "第 5 个字符：绝对值符号 '|' 不配对"},
    Refused{"|a|x|+1|", R::AmbiguousBars, 2, 3, "第 3 个字符：绝对值符号 '|' 有两种读法，请用 abs(…) 或括号写明"},
    Refused{"((()))", R::NothingToCompute, 0, 6, "表达式中没有数，也没有 x"}),
    zel::testing::nameBy([](const auto& c) { return zel::testing::caseText(c); }));

TEST(RefusedText, TooLongAndTooLargeNameTheWholeTextOrTheNumber)
{
    std::string longText = "x";
    // x followed by 64 "+x" makes 129 characters, which is refused as TooLong; its message names
    // no position.
    for (int i = 0; i < 64; ++i) longText += "+x";
    NormalisedFunction n = normaliseExpression(longText, 1.0f);
    EXPECT_EQ(n.refusal.reason, RefusalReason::TooLong);
    EXPECT_EQ(refusalText(n.refusal), "表达式太长");
    // 400 nines exceed the double range, so the refusal names exactly the number: characters 2 to
    // 402, after the leading "x+".
    n = normaliseExpression("x+" + std::string(400, '9'), 1.0f);
    EXPECT_EQ(n.refusal.reason, RefusalReason::NumberTooLarge);
    EXPECT_EQ(n.refusal.begin, 2);
    EXPECT_EQ(n.refusal.end, 402);
}

// What only the evaluators' parser sees, with its place in the text.
TEST(ParserFault, TellsWhatAndWhere)
{
    // These texts go straight to the parser, past the normaliser, which would refuse them first.
    // Positions are offsets into the evaluator text; for "(1" the fault sits at 2, the end of the
    // text.
    struct Case { const char* text; ParseError::Kind kind; std::size_t position; };
    using K = ParseError::Kind;
    // 300 open parentheses nest deeper than the parser allows, and it reports TooDeep at offset
    // 200.
    static const std::string deep(300, '(');
    for (const Case& c : {Case{"2*", K::MissingOperand, 2}, Case{"(*xx)", K::MissingOperand, 1},
                          Case{"()", K::MissingOperand, 1}, Case{"ln", K::MissingArgument, 0},
                          Case{"2+ln-xx", K::MissingArgument, 2}, Case{"(1", K::Unexpected, 2},
                          Case{"1)", K::Unexpected, 1}, Case{deep.c_str(), K::TooDeep, 200}}) {
        ParseError e;
        // With a ParseError pointer given, a failed parse returns an empty optional and fills in
        // both the kind and the position checked below.
        EXPECT_FALSE(parseExpression(c.text, ParseOptions{true, true}, &e)) << c.text;
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.position, c.position) << c.text;
    }
}

// The inverse functions and their domains, through the whole chain.
TEST(InverseFunctions, HaveTheirValuesAndDomains)
{
    const double pi = 3.141592653589793;
    struct Case { const char* input; double x; std::optional<double> value; };
    // Outside the domain [-1, 1] of arcsin and arccos, evaluateChecked reports NoValue rather than
    // a value. arctan at 1e300 checks that a very large argument still gives a finite result.
    for (const Case& c : {Case{"arcsinx", 0.5, std::asin(0.5)}, Case{"arcsinx", 1, pi / 2}, Case{"arcsinx", 2, {}},
                          Case{"arccosx", -1, pi}, Case{"arccosx", -1.5, {}}, Case{"arctanx", 1e300, std::atan(1e300)},
                          Case{"arctan2x", 0.5, pi / 4}, Case{"|x|", -2, 2}, Case{"lgx", 1000, 3},
                          Case{"sqrt(x)", 9, 3}, Case{"x^-1", 4, 0.25}, Case{"2^-x", 2, 0.25}}) {
        const NormalisedFunction n = normaliseExpression(c.input, 1.0f);
        ASSERT_TRUE(n.accepted) << c.input;
        const std::optional<ExprTree> tree = parseExpression(n.expression, ParseOptions{true, true});
        ASSERT_TRUE(tree) << n.expression;
        // evaluateChecked separates a real value from NoValue, so the test can ask for NoValue
        // exactly, not just for a non-finite number.
        const EvalOutcome v = evaluateChecked(*tree, c.x);
        if (c.value) {
            ASSERT_EQ(v.status, EvalOutcome::Status::Value) << c.input << " at " << c.x;
            EXPECT_DOUBLE_EQ(v.value, *c.value) << c.input << " at " << c.x;
        } else {
            EXPECT_EQ(v.status, EvalOutcome::Status::NoValue) << c.input << " at " << c.x;
        }
    }
    // The text evaluators signal no value with the word "no", even inside a larger sum.
    // arctan(1)*4 prints pi to 15 significant digits, the same form the normaliser writes for pi.
    EXPECT_EQ(evaluateFunctions("arcsin(2)"), "no");
    EXPECT_EQ(evaluateFunctions("1+arccos(-1.5)"), "no");
    EXPECT_EQ(evaluateFunctions("arctan(1)*4"), "3.14159265358979");
}

// A character that would show nothing between the quotes of a message (a
// control character, a line break, a tab, DEL, a zero-width or direction
// mark, an odd blank) is named by its code, so the message stays one line
// and says what was typed.
TEST(RefusedText, NamesInvisibleCharactersByTheirCode)
{
    // The inputs are raw UTF-8 bytes, named in the trailing comments. A byte that begins no valid
    // UTF-8 sequence, as in the 0xFF case, is named by its byte value instead of a code point; a
    // visible character such as # stays quoted.
    struct Case { const char* input; const char* message; };
    for (const Case& c : {Case{"x\x01", "第 2 个字符：无法识别的字符 U+0001"},
                          Case{"x\x1f+1", "第 2 个字符：无法识别的字符 U+001F"},
                          Case{"x\n+1", "第 2 个字符：无法识别的字符 U+000A"},
                          Case{"x\r", "第 2 个字符：无法识别的字符 U+000D"},
                          Case{"x\x7f", "第 2 个字符：无法识别的字符 U+007F"},
                          Case{"x\xc2\x85", "第 2 个字符：无法识别的字符 U+0085"},        // next line
                          Case{"x\xe2\x80\x8b+1", "第 2 个字符：无法识别的字符 U+200B"},  // zero-width space
                          Case{"x\xe2\x80\x8d", "第 2 个字符：无法识别的字符 U+200D"},    // zero-width joiner
                          Case{"x\xe2\x80\xae", "第 2 个字符：无法识别的字符 U+202E"},    // right-to-left override
                          Case{"x\xe2\x80\xa8", "第 2 个字符：无法识别的字符 U+2028"},    // line separator
                          Case{"x\xe2\x81\xa0", "第 2 个字符：无法识别的字符 U+2060"},    // word joiner
                          Case{"\xef\xbb\xbfx", "第 1 个字符：无法识别的字符 U+FEFF"},    // byte order mark
                          Case{"x\xc2\xad", "第 2 个字符：无法识别的字符 U+00AD"},        // soft hyphen
                          Case{"x\xff", "第 2 个字符：无法识别的字符 0xFF"},              // no UTF-8
                          Case{"x#", "第 2 个字符：无法识别的字符 '#'"}}) {
        // Each input holds a single unknown character, so the message gives its one-based position
        // followed by its code or its quoted form.
        const NormalisedFunction n = normaliseExpression(c.input, 1.0f);
        ASSERT_FALSE(n.accepted) << c.message;
        EXPECT_EQ(refusalText(n.refusal), c.message);
    }
    // A tab is a blank inside the expression, whose message quotes nothing.
    EXPECT_EQ(refusalText(normaliseExpression("sin\tx", 1.0f).refusal), "第 4 个字符：表达式中间不能有空格");

    // Texts of several characters keep their visible parts quoted.
    struct Direct { RefusalReason reason; const char* token; const char* second; const char* message; };
    // refusalText is given hand-built refusals here. Visible runs stay quoted and each invisible
    // character is named by its code between them, as 'si' U+200B 'n'; an empty token still prints
    // empty quotes.
    for (const Direct& d : {Direct{R::UnknownName, "si\xe2\x80\x8bn", "", "未知的函数名 'si' U+200B 'n'"},
                            Direct{R::UnknownName, "\t\n", "", "未知的函数名 U+0009 U+000A"},
                            Direct{R::Unexpected, "\x1b", "", "第 1 个字符：这里不能是 U+001B"},
                            Direct{R::MismatchedBrackets, "[", "\x7f", "第 1 个字符：括号不配对，'[' 与 U+007F 不是一对"},
                            Direct{R::UnknownName, "", "", "未知的函数名 ''"},
                            Direct{R::UnknownName, "sinh", "", "未知的函数名 'sinh'"}}) {
        // Only reason, begin, end, token and second are set. second holds the other bracket of a
        // MismatchedBrackets refusal and is empty for the rest.
        Refusal r;
        r.reason = d.reason;
        r.begin = 0;
        r.end = 1;
        r.token = d.token;
        r.second = d.second;
        EXPECT_EQ(refusalText(r), d.message);
    }
}

// A number text in exponent form beyond the double range has no value; it
// is not read as a product with the constant e ('1e400' is not 1·e·400).
TEST(ConstantExpressionNumbers, ExponentFormBeyondTheRangeHasNoValue)
{
    // Signs, a leading dot and E in either case are all read as parts of one number text, so each
    // of these is out of range rather than a product with e.
    for (const char* text : {"1e400", "1E+400", "-2.5e999", "+.5E+309"})
        EXPECT_FALSE(constantExpressionValue(text).has_value()) << text;
    const double e = std::exp(1.0);
    // 1e-400 underflows to 0 but is still a value. 2e has no exponent digits, so it is 2 times e,
    // while 2e+1 is the number 20.
    const std::pair<const char*, double> values[] = {{"1e5", 1e5}, {"1E-05", 1e-5}, {"1e-400", 0}, {"2e", 2 * e},
                                                     {"e", e}, {"2e+1", 20}};
    // value_or(-1) turns a missing value into -1, which matches none of the expected values, so a
    // text with no value fails the comparison.
    for (const auto& [text, value] : values) EXPECT_DOUBLE_EQ(constantExpressionValue(text).value_or(-1), value) << text;
}

}  // namespace
}  // namespace zel
