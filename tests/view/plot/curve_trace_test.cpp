#include "view/plot/curve_trace.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/drawing_document.h"
#include "document/function_row.h"
#include "engine/normaliser.h"

using namespace zel;

namespace {

// A 400 x 300 pixel surface at one centimetre per unit: 37.8 pixels per unit.
const ViewTransform view(6000, 4500, 1);
constexpr double kUnitPixels = 567.0 / 15;

// The surface position `right` and `down` pixels away from the point (x, y).
SurfacePoint near(double x, double y, double right, double down)
{
    const SurfacePoint s = view.toSurface(x, y);
    return {s.x + right * 15, s.y + down * 15};
}

TraceCurve curve(int item, double (*f)(double), double from = -1.0 / 0.0, double to = 1.0 / 0.0)
{
    return TraceCurve{item, [f](double x) { return f(x); }, from, to};
}

double line(double x) { return x; }
double zero(double) { return 0; }
double fifth(double) { return 0.2; }
double steep(double x) { return 10 * x; }
double hyperbola(double x) { return 1 / x; }

}  // namespace

TEST(CurveTrace, SnapsToTheNearestPointOfTheCurveOnTheScreen)
{
    // 5 pixels below the line y = x: the nearest point is 5/sqrt(2) away.
    const auto hit = snapToCurve(view, near(1, 1, 0, 5), {curve(1, line)});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->item, 1);
    EXPECT_NEAR(hit->pixels, 5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(hit->x, 1 - 2.5 / kUnitPixels, 0.01 / kUnitPixels);
    EXPECT_EQ(hit->y, hit->x);  // f(x) itself

    // A steep curve is reached sideways: straight below the pointer it lies
    // 60 pixels away, across 6 * 10 / sqrt(101).
    const auto side = snapToCurve(view, near(0.1, 1, 6, 0), {curve(2, steep)});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->pixels, 60 / std::sqrt(101.0), 0.01);
    EXPECT_EQ(side->y, 10 * side->x);
}

TEST(CurveTrace, NothingBeyondEightPixels)
{
    EXPECT_FALSE(snapToCurve(view, near(0, 0, 0, 8.5), {curve(1, zero)}));
    EXPECT_TRUE(snapToCurve(view, near(0, 0, 0, 7.5), {curve(1, zero)}));
    EXPECT_FALSE(snapToCurve(view, near(0, 0, 0, 3), {}));
    // Only where the curve is drawn, and never on a pole.
    EXPECT_FALSE(snapToCurve(view, near(1, 0, 0, 1), {curve(1, zero, 2, 3)}));
    EXPECT_FALSE(snapToCurve(view, near(0, 0, 0, 0), {curve(1, hyperbola)}));
}

TEST(CurveTrace, TheNearestCurveWins)
{
    // y = 0 and y = 0.2 (7.56 pixels apart); the pointer at y = 0.15.
    const SurfacePoint pointer = view.toSurface(0.5, 0.15);
    const auto hit = snapToCurve(view, pointer, {curve(1, zero), curve(2, fifth)});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->item, 2);
    EXPECT_NEAR(hit->pixels, 0.05 * kUnitPixels, 0.01);
    const auto lower = snapToCurve(view, view.toSurface(0.5, 0.05), {curve(1, zero), curve(2, fifth)});
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->item, 1);
}

TEST(CurveTrace, TheCurvesOfTheVisibleFunctionItems)
{
    DrawingDocument document;
    const auto add = [&](const std::string& expression, const char* xMax, const char* xMin) {
        RowValues row = document.newRow();
        normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, xMax, xMin, 1.0f}, expression);
        ASSERT_TRUE(document.add(row));
    };
    add("x^2", "----", "----");
    add("sinx", "2", "-1");
    add("x+1", "----", "----");
    document.setHidden(3, true);
    const std::vector<TraceCurve> curves = traceCurvesOf(document.table());
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].item, 1);
    EXPECT_EQ(curves[0].f(3), 9);
    EXPECT_TRUE(std::isinf(curves[0].from));
    EXPECT_EQ(curves[1].item, 2);
    EXPECT_EQ(curves[1].from, -1);
    EXPECT_EQ(curves[1].to, 2);
}

TEST(CurveTrace, TheReadOutsShowATenthOfAPixel)
{
    EXPECT_EQ(traceDecimals(view), 3);                     // a pixel is 0.026 units
    EXPECT_EQ(traceDecimals(ViewTransform(6000, 4500, 0.5)), 3);
    EXPECT_EQ(traceDecimals(ViewTransform(6000, 4500, 5)), 4);  // a pixel is 0.0053 units
    EXPECT_EQ(pointerText({1.23456, -0.0001}, view), "(1.235, 0)");
    EXPECT_EQ(pointerText({-2, 0.5}, view), "(-2, 0.5)");

    const TraceCurve square{1, [](double x) { return x * x; }};
    const TraceHit hit{1, 1.23456, 1.23456 * 1.23456, 0.5};
    EXPECT_EQ(traceText(hit, square, "y=x^2", view), "y=x^2 : (1.235, 1.525225)");
}
