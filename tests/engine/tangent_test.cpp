/*
 * Checks the engine's tangent lines in two ways. lineEquation must turn a slope k and an intercept
 * b into the school form of the equation. tangentAt must pick the right kind for a typed function
 * at a point: a line, a vertical line, a corner, no value, or a jump. The helper normalises the
 * text with a = 1, parses the evaluator text with both parser options on, and asks for the tangent
 * at x0.
 */
#include "engine/normaliser.h"
#include "engine/tangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace zel {
namespace {

TangentLine tangentOf(const std::string& typed, double x0)
{
    const NormalisedFunction n = normaliseExpression(typed, 1.0f);
    EXPECT_TRUE(n.accepted) << typed;
    return tangentAt(*parseExpression(n.expression, ParseOptions{true, true}), x0);
}

TEST(TangentTest, equationsInTheTextbookForm)
{
    struct Case { double k, b; const char* text; };
    // Near-integer coefficients from rounding, such as 2.0000000000000004 and -0.9999999999999998,
    // must still print as 2x - 1, while 1/12, √3/2 and π/3 print in exact form.
    for (const Case& c : {Case{2, -1, "y = 2x - 1"}, Case{-1, 3, "y = -x + 3"}, Case{1, 0, "y = x"},
                          Case{0.5, 0, "y = 0.5x"}, Case{0, 4, "y = 4"}, Case{0, 0, "y = 0"}, Case{0, -2.5, "y = -2.5"},
                          Case{-3, -0.25, "y = -3x - 0.25"}, Case{2.0000000000000004, -0.9999999999999998, "y = 2x - 1"},
                          Case{1.0 / 12, 4.0 / 3, "y = (1/12)x + 4/3"}, Case{-std::sqrt(3.0) / 2, 0, "y = -(√3/2)x"},
                          Case{0.5, std::sqrt(3.0) / 2, "y = 0.5x + √3/2"}, Case{1, -std::numbers::pi / 3, "y = x - π/3"}}) {
        EXPECT_EQ(lineEquation(c.k, c.b), c.text);
    }
}

TEST(TangentTest, kindsOfTangentAndOfNone)
{
    using K = TangentLine::Kind;
    struct Case { const char* typed; double x0; K kind; const char* equation; };
    // A vertical tangent gives the line x = x0 as its equation, for example sqr(x) at 0 gives x =
    // 0; every kind without a tangent expects an empty equation.
    for (const Case& c : {Case{"x^2", 1, K::Line, "y = 2x - 1"}, Case{"sinx", std::numbers::pi, K::Line, "y = -x + π"},
                          Case{"cosx", 0, K::Line, "y = 1"}, Case{"x^3", 0, K::Line, "y = 0"},
                          Case{"sqr(x)", 0, K::Vertical, "x = 0"}, Case{"sqr(1-x^2)", 1, K::Vertical, "x = 1"},
                          Case{"x^(1/3)", 0, K::Vertical, "x = 0"},
                          Case{"abs(x)", 0, K::Corner, ""}, Case{"abs(x^2-1)", -1, K::Corner, ""},
                          Case{"1/x", 0, K::NoValue, ""}, Case{"tanx", std::numbers::pi / 2, K::NoValue, ""},
                          Case{"x\\1", 2.5, K::NotContinuous, ""}}) {
        const TangentLine t = tangentOf(c.typed, c.x0);
        EXPECT_EQ(t.kind, c.kind) << c.typed << " at " << c.x0;
        EXPECT_EQ(t.equation, c.equation) << c.typed << " at " << c.x0;
        // A message is given exactly when no tangent exists, so exists() and an empty message must
        // agree in every case.
        EXPECT_EQ(t.exists(), t.message.empty()) << c.typed;
    }
}

}  // namespace
}  // namespace zel
