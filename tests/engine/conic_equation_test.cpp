// Equations in x and y read as ellipses, hyperbolas and parabolas: the kind
// and parameters from the expression tree, the description with exact
// values, and the equations that stay plain implicit curves.
#include "engine/conic_equation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zel;

namespace {

std::optional<ConicEquation> recognised(const char* typed)
{
    const CurveReading reading = readCurve(typed, 1.0f);
    EXPECT_TRUE(reading.ok) << typed << ": " << reading.problem;
    EXPECT_EQ(reading.kind, CurveKind::Implicit) << typed;
    return recogniseConic(reading);
}

struct ConicCase {
    const char* typed;
    ItemKind kind;
    double a, b, p, h, k;
    const char* description;
};

}  // namespace

TEST(ConicEquation, StandardFormsGiveTheConicAndItsParameters)
{
    const double nan = std::nan("");
    const ConicCase cases[] = {
        {"x^2/9+y^2/4=1", ItemKind::Ellipse, 3, 2, nan, 0, 0, "椭圆 x²/9 + y²/4 = 1，焦点 (±√5, 0)"},
        {"x^2/4+y^2/9=1", ItemKind::Ellipse, 2, 3, nan, 0, 0, "椭圆 x²/4 + y²/9 = 1，焦点 (0, ±√5)"},
        {"x^2/9+y^2/4=2", ItemKind::Ellipse, std::sqrt(18.0), std::sqrt(8.0), nan, 0, 0,
         "椭圆 x²/18 + y²/8 = 1，焦点 (±√10, 0)"},
        {"4x^2+9y^2=36", ItemKind::Ellipse, 3, 2, nan, 0, 0, "椭圆 x²/9 + y²/4 = 1，焦点 (±√5, 0)"},
        {"x^2/25+y^2/16=1", ItemKind::Ellipse, 5, 4, nan, 0, 0, "椭圆 x²/25 + y²/16 = 1，焦点 (±3, 0)"},
        {"(x-1)^2/9+(y+2)^2/4=1", ItemKind::Ellipse, 3, 2, nan, 1, -2,
         "椭圆 (x - 1)²/9 + (y + 2)²/4 = 1，焦点 (1 - √5, -2)、(1 + √5, -2)"},
        {"x^2/4-y^2/9=1", ItemKind::HyperbolaX, 2, 3, nan, 0, 0,
         "双曲线 x²/4 - y²/9 = 1，焦点 (±√13, 0)，渐近线 y = ±(3/2)x"},
        {"y^2/9-x^2/4=1", ItemKind::HyperbolaY, 3, 2, nan, 0, 0,
         "双曲线 y²/9 - x²/4 = 1，焦点 (0, ±√13)，渐近线 y = ±(3/2)x"},
        {"x^2-y^2=1", ItemKind::HyperbolaX, 1, 1, nan, 0, 0, "双曲线 x² - y² = 1，焦点 (±√2, 0)，渐近线 y = ±x"},
        {"(x+1)^2/16-(y-3)^2/9=1", ItemKind::HyperbolaX, 4, 3, nan, -1, 3,
         "双曲线 (x + 1)²/16 - (y - 3)²/9 = 1，焦点 (-6, 3)、(4, 3)，渐近线 y - 3 = ±(3/4)(x + 1)"},
        {"y^2=4x", ItemKind::ParabolaX, nan, nan, 2, 0, 0, "抛物线 y² = 4x，焦点 (1, 0)，准线 x = -1"},
        {"x^2=-8y", ItemKind::ParabolaY, nan, nan, -4, 0, 0, "抛物线 x² = -8y，焦点 (0, -2)，准线 y = 2"},
        {"x=y^2", ItemKind::ParabolaX, nan, nan, 0.5, 0, 0, "抛物线 y² = x，焦点 (1/4, 0)，准线 x = -1/4"},
        {"(y-1)^2=-2(x+3)", ItemKind::ParabolaX, nan, nan, -1, -3, 1,
         "抛物线 (y - 1)² = -2(x + 3)，焦点 (-7/2, 1)，准线 x = -5/2"},
    };
    for (const ConicCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto conic = recognised(c.typed);
        ASSERT_TRUE(conic.has_value());
        EXPECT_EQ(conic->kind, c.kind);
        if (!std::isnan(c.a)) { EXPECT_NEAR(conic->a, c.a, 1e-12); }
        if (!std::isnan(c.b)) { EXPECT_NEAR(conic->b, c.b, 1e-12); }
        if (!std::isnan(c.p)) { EXPECT_NEAR(conic->p, c.p, 1e-12); }
        EXPECT_NEAR(conic->centreX, c.h, 1e-12);
        EXPECT_NEAR(conic->centreY, c.k, 1e-12);
        EXPECT_EQ(conicDescription(*conic), c.description);
    }
}

TEST(ConicEquation, TheFociLieWhereTheDefinitionPutsThem)
{
    // Ellipse: |PF1| + |PF2| = 2a at every point; hyperbola: ||PF1| - |PF2|| = 2a.
    const auto ellipse = recognised("(x-1)^2/9+(y+2)^2/4=1");
    ASSERT_TRUE(ellipse);
    for (double t : {0.0, 0.7, 2.0, 4.4}) {
        const double x = 1 + 3 * std::cos(t), y = -2 + 2 * std::sin(t);
        const ConicPoint f1 = ellipse->focus1(), f2 = ellipse->focus2();
        EXPECT_NEAR(std::hypot(x - f1.x, y - f1.y) + std::hypot(x - f2.x, y - f2.y), 6, 1e-12) << t;
    }
    const auto hyperbola = recognised("y^2/9-x^2/4=1");
    ASSERT_TRUE(hyperbola);
    for (double x : {-3.0, 0.0, 1.5}) {
        const double y = 3 * std::sqrt(1 + x * x / 4);
        const ConicPoint f1 = hyperbola->focus1(), f2 = hyperbola->focus2();
        EXPECT_NEAR(std::abs(std::hypot(x - f1.x, y - f1.y) - std::hypot(x - f2.x, y - f2.y)), 6, 1e-12) << x;
    }
    // Parabola: as far from the focus as from the directrix x = -1.
    const auto parabola = recognised("y^2=4x");
    ASSERT_TRUE(parabola);
    for (double y : {-3.0, 0.5, 2.0}) {
        const double x = y * y / 4;
        EXPECT_NEAR(std::hypot(x - parabola->focus1().x, y - parabola->focus1().y), x + 1, 1e-12) << y;
    }
}

TEST(ConicEquation, OtherEquationsStayPlainImplicitCurves)
{
    for (const char* typed : {
             "x^2+y^3=1",            // not of degree two
             "xy=1",                 // a rotated hyperbola
             "x^2+xy+y^2=1",         // a rotated ellipse
             "x^2+y^2=4",            // a circle
             "x^2+y^2=2x",           // a circle off the origin
             "x^2=y^2",              // two lines
             "x^2/9+y^2/4=0",        // one point
             "x^2+y^2=-1",           // nothing
             "x^2=4",                // two parallel lines
             "x+y=1",                // a line
             "sin(x)=cos(y)",        // not a polynomial
             "x^2/y=1",              // a division by y
             "sqrt(x^2)+y^2=1",      // a function of x
             "(x^2+y^2)^2=2(x^2-y^2)",
         }) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(recognised(typed).has_value());
    }
    // Only implicit curves are read.
    EXPECT_FALSE(recogniseConic(readCurve("x=cos t; y=sin t", 1.0f)));
    EXPECT_FALSE(recogniseConic(readCurve("x^2/9+y^2/4<1", 1.0f)));
}

// Constants, the user constant a and pi may stand in the coefficients.
TEST(ConicEquation, ConstantCoefficients)
{
    const CurveReading reading = readCurve("x^2/a+y^2/(a-1)=1", 4.0f);
    ASSERT_TRUE(reading.ok);
    const auto conic = recogniseConic(reading);
    ASSERT_TRUE(conic);
    EXPECT_EQ(conic->kind, ItemKind::Ellipse);
    EXPECT_NEAR(conic->a, 2, 1e-12);
    EXPECT_NEAR(conic->b, std::sqrt(3.0), 1e-12);
    EXPECT_EQ(conicDescription(*conic), "椭圆 x²/4 + y²/3 = 1，焦点 (±1, 0)");

    const auto scaled = recognised("x^2/sqrt(4)+y^2/2^3=1");
    ASSERT_TRUE(scaled);
    EXPECT_NEAR(scaled->a, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(scaled->b, std::sqrt(8.0), 1e-12);
    EXPECT_EQ(scaled->kind, ItemKind::Ellipse);
}
