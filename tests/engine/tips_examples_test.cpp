// The examples of the tips file, read through the normaliser: what a tip
// says is the same function is the same function, what it says works is
// accepted and what it says does not work is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/compiled_expression.h"
#include "engine/evaluators.h"
#include "engine/item_evaluation.h"
#include "engine/normaliser.h"

using namespace zel;

namespace {

constexpr float kA = 1.5f;  // the constant a of the examples that name it

std::string tipsText()
{
    std::ifstream in(ZEL_TIPS_FILE, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool accepted(const std::string& expression) { return normaliseExpression(expression, kA).accepted; }

// The values of an accepted expression at a few x (NaN where it has none).
std::vector<double> valuesOf(const std::string& expression)
{
    const NormalisedFunction n = normaliseExpression(expression, kA);
    EXPECT_TRUE(n.accepted) << expression;
    const std::optional<CompiledExpression> c = CompiledExpression::compile(n.expression);
    EXPECT_TRUE(c) << n.expression;
    std::vector<double> values;
    for (const double x : {-2.3, -0.7, 0.4, 1.3, 2.9}) values.push_back(c ? c->evaluate(x) : NAN);
    return values;
}

void expectSame(const std::string& typed, const std::string& meaning)
{
    const std::vector<double> a = valuesOf(typed), b = valuesOf(meaning);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_DOUBLE_EQ(a[i], b[i]) << typed << " and " << meaning << " #" << i;
}

// The examples listed right before `marker` on every line ("x^(-1)、2*(-x)
// 可以"): the run of ASCII characters and "、" before it, split at "、".
std::vector<std::string> examplesBefore(const std::string& text, const std::string& marker)
{
    static const std::string comma = "、";
    std::vector<std::string> found;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        std::size_t end = at;
        if (end >= 3 && text.compare(end - 3, 3, "都") == 0) end -= 3;
        while (end > 0 && text[end - 1] == ' ') --end;
        std::size_t begin = end;
        while (begin > 0) {
            const unsigned char c = static_cast<unsigned char>(text[begin - 1]);
            if (c > ' ' && c < 0x7f) --begin;
            else if (begin >= 3 && text.compare(begin - 3, 3, comma) == 0) begin -= 3;
            else break;
        }
        std::string run = text.substr(begin, end - begin);
        for (std::size_t cut; (cut = run.find(comma)) != std::string::npos; run.erase(0, cut + comma.size()))
            if (cut > 0) found.push_back(run.substr(0, cut));
        if (!run.empty()) found.push_back(run);
    }
    return found;
}

}  // namespace

TEST(TipsExamples, WhatATipSaysWorksIsAcceptedAndWhatItSaysFailsIsRefused)
{
    const std::string text = tipsText();
    ASSERT_FALSE(text.empty()) << ZEL_TIPS_FILE;
    const std::vector<std::string> working = examplesBefore(text, "可以");
    const std::vector<std::string> failing = examplesBefore(text, "不行");
    EXPECT_GE(working.size(), 4u);  // enough examples to mean something
    EXPECT_GE(failing.size(), 1u);
    for (const std::string& e : working) EXPECT_TRUE(accepted(e)) << e << " is said to work";
    for (const std::string& e : failing) EXPECT_FALSE(accepted(e)) << e << " is said not to work";
}

// Each claim of the tips, found in the file and checked.
TEST(TipsExamples, EveryClaimHolds)
{
    const std::string text = tipsText();
    struct Same { const char* phrase; const char* typed; const char* meaning; };
    for (const Same& s : {Same{"2x 就是 2*x", "2x", "2*x"}, Same{"2x(x+1) 就是 2*x*(x+1)", "2x(x+1)", "2*x*(x+1)"},
                          Same{"3sinx 就是 3*sin(x)", "3sinx", "3*sin(x)"},
                          Same{"sin2x 表示 sin(2x)", "sin2x", "sin(2x)"},
                          Same{"sinx^2 表示 sin(x^2)", "sinx^2", "sin(x^2)"},
                          Same{"请写 (sinx)^2", "(sinx)^2", "sin(x)*sin(x)"},
                          Same{"x^-1 就是 x^(-1)", "x^-1", "x^(-1)"},
                          Same{"sin x 要写成 sinx 或 sin(x)", "sinx", "sin(x)"},
                          Same{"ax+1", "ax+1", "1.5*x+1"}, Same{"sin(ax)", "sin(ax)", "sin(1.5*x)"}}) {
        EXPECT_NE(text.find(s.phrase), std::string::npos) << s.phrase;
        expectSame(s.typed, s.meaning);
    }
    EXPECT_NE(text.find("sin x 要写成"), std::string::npos);
    EXPECT_FALSE(accepted("sin x"));
    EXPECT_NE(text.find("7\\2 的结果是 3"), std::string::npos);
    EXPECT_EQ(evaluateArithmetic(evaluateFunctions(substituteX(normaliseExpression("7\\2", kA).expression, 0))), "3");
    const char* names = "sin、cos、tan、cot、sec、csc，以及 abs（绝对值）、sqr（平方根）、exp（e 的幂）、ln（自然对数）、log（常用对数）";
    EXPECT_NE(text.find(names), std::string::npos);
    for (const char* f : {"sin", "cos", "tan", "cot", "sec", "csc", "abs", "sqr", "exp", "ln", "log"})
        EXPECT_TRUE(accepted(std::string(f) + "(x)")) << f;
}
