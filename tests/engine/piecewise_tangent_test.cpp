// The tangent of a piecewise function: inside a piece, and at a boundary
// where the pieces join smoothly, at a corner (both one-sided derivatives
// told), at a jump and at an end of the domain.

#include "engine/normaliser.h"
#include "engine/tangent.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

TangentLine pieceTangent(const std::string& typed, double x0)
{
    const NormalisedFunction n = normaliseExpression(typed, 1.0f);
    EXPECT_TRUE(n.accepted) << typed;
    return tangentAt(*parseExpression(n.expression, ParseOptions{true, true}), x0);
}

TEST(PiecewiseTangentTest, atBoundariesAndInsidePieces)
{
    using K = TangentLine::Kind;
    struct Case {
        const char* typed;
        double x0;
        K kind;
        const char* equation;  // a line: its equation; otherwise words the message holds
    };
    const Case cases[] = {
        {"{x^2, x<1; 2x-1, x>=1}", 0.5, K::Line, "y = x - 0.25"},
        {"{x^2, x<1; 2x-1, x>=1}", 3, K::Line, "y = 2x - 1"},
        // A smooth join, from either side's ownership of the point.
        {"{x^2, x<1; 2x-1, x>=1}", 1, K::Line, "y = 2x - 1"},
        {"{x^2, x<=1; 2x-1, x>1}", 1, K::Line, "y = 2x - 1"},
        {"{sinx, x<0; x, x>=0}", 0, K::Line, "y = x"},
        // Corners: both one-sided derivatives in the message.
        {"{-x, x<0; x, x>=0}", 0, K::Corner, "左导数为 -1，右导数为 1"},
        {"{x^2, x<0; 2x, x>=0}", 0, K::Corner, "左导数为 0，右导数为 2"},
        {"{sqr(x), x>=0; -x, x<0}", 0, K::Corner, "一侧导数趋于无穷"},
        // Jumps.
        {"{x+1, x<0; x, x>=0}", 0, K::NotContinuous, "不连续"},
        {"{x^2, x<=1; x+5, x>1}", 1, K::NotContinuous, "不连续"},
        // A hole and an end of the domain.
        {"{x, x<0; x, x>0}", 0, K::NoValue, "没有定义"},
        {"{x^2, 0<=x<=2}", 0, K::OneSided, "右侧"},
        // Conditions of another form: the one-sided limits still decide.
        {"{x^2, x^2<1; 2x-1, x^2>=1}", 1, K::Line, "y = 2x - 1"},
        {"{x^2, x^2<1; 1, x^2>=1}", 1, K::Corner, "左导数为 2，右导数为 0"},
    };
    for (const Case& c : cases) {
        const TangentLine t = pieceTangent(c.typed, c.x0);
        EXPECT_EQ(t.kind, c.kind) << c.typed << " at " << c.x0 << ": " << t.message;
        if (t.exists()) EXPECT_EQ(t.equation, c.equation) << c.typed << " at " << c.x0;
        else EXPECT_NE(t.message.find(c.equation), std::string::npos) << c.typed << " at " << c.x0 << ": " << t.message;
    }
}

}  // namespace
}  // namespace zel
