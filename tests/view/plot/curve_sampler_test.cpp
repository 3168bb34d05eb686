// The sampler on its own: functions that other plotters draw wrong, grouped
// by behaviour. Rows are built by the normaliser and compiled as the
// program does, so the tests go through the real evaluation path.
#include "view/plot/curve_sampler.h"

#include <gtest/gtest.h>

#include "document/function_row.h"
#include "segment_distance.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace zel;

namespace {

constexpr double kHalfPixel = 7.5;
constexpr double kMargin = CurveSampler::kMargin;
const double kPi = std::acos(-1.0);

struct Curve {
    std::string expression;
    CompiledExpression f;
    ViewTransform t{9000, 6000, 1};
    CurvePieces pieces;

    double column(double x) const { return t.originX() + x * t.unit(); }
    // The true surface row at a column, NaN where there is no value.
    double rowAt(double sx) const
    {
        const double y = f.evaluate((sx - t.originX()) / t.unit());
        return std::isfinite(y) ? t.originY() - y * t.unit() : NAN;
    }
    std::size_t pointCount() const
    {
        std::size_t n = 0;
        for (const CurvePiece& p : pieces) n += p.size();
        return n;
    }
};

std::unique_ptr<Curve> sampled(const std::string& expression, double w = 9000, double h = 6000,
                               double gridStep = 1, const std::string& xMin = "----",
                               const std::string& xMax = "----")
{
    ItemTable table;
    parseFunction(table, 1, 0, 255, 1, xMax, xMin, "", "", 0, expression);
    EXPECT_EQ(table.used(1), 1) << expression;
    auto c = std::make_unique<Curve>();
    c->expression = expression;
    c->f = compileRow(table, 1);
    c->t = ViewTransform(w, h, gridStep);
    c->pieces = CurveSampler(c->f, c->t).sample(functionColumns(FunctionItem(table, 1), c->t));
    return c;
}

using zel::surface_check::distanceToSegment;

// The largest distance between the true curve and the segment drawn over
// the same columns, looked at in 32 steps per segment, for segments whose
// columns lie in [from, to]; optionally only where the curve is on the
// surface (a chord cut at the margin leaves the curve beyond the edge).
double worstDeviation(const Curve& c, double from = -1e300, double to = 1e300, bool onSurfaceOnly = false)
{
    double worst = 0;
    for (const CurvePiece& piece : c.pieces)
        for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
            const SurfacePoint a = piece[i], b = piece[i + 1];
            if (std::min(a.x, b.x) < from || std::max(a.x, b.x) > to) continue;
            for (int k = 0; k <= 32; ++k) {
                const double sx = a.x + (b.x - a.x) * k / 32;
                const double sy = c.rowAt(sx);
                if (onSurfaceOnly && !(sy >= 0 && sy <= c.t.height())) continue;
                if (std::isfinite(sy)) worst = std::max(worst, distanceToSegment({sx, sy}, a, b));
            }
        }
    return worst;
}

// No segment has the column strictly between its ends.
bool spans(const Curve& c, double column)
{
    for (const CurvePiece& piece : c.pieces)
        for (std::size_t i = 0; i + 1 < piece.size(); ++i)
            if (std::min(piece[i].x, piece[i + 1].x) < column && column < std::max(piece[i].x, piece[i + 1].x))
                return true;
    return false;
}

// Every point within the surface grown by the margin; every piece has two
// points or more.
void expectInsideMargin(const Curve& c)
{
    for (const CurvePiece& piece : c.pieces) {
        EXPECT_GE(piece.size(), 2u) << c.expression;
        for (const SurfacePoint& p : piece) {
            EXPECT_TRUE(p.x >= -kMargin && p.x <= c.t.width() + kMargin) << c.expression << " x " << p.x;
            EXPECT_TRUE(p.y >= -kMargin && p.y <= c.t.height() + kMargin) << c.expression << " y " << p.y;
        }
    }
}

// A piece end at the side edges of the range, or cut at the margin.
bool endsAtAnEdge(const Curve& c, SurfacePoint p)
{
    return p.x == 0 || p.x == c.t.width() || p.y == -kMargin || p.y == c.t.height() + kMargin;
}

}  // namespace

TEST(CurveSampler, PolesAreNeverSpannedAndEveryBranchRunsToTheEdge)
{
    struct Case {
        std::string expression;
        std::vector<double> poles;  // x
        std::size_t pieces;
    };
    const double h = kPi / 2;
    const Case cases[] = {
        {"tanx", {-5 * h, -3 * h, -h, h, 3 * h, 5 * h}, 5},
        {"1/(x-1)", {1}, 2},
        {"secx", {-5 * h, -3 * h, -h, h, 3 * h, 5 * h}, 5},
        {"cscx", {-2 * kPi, -kPi, 0, kPi, 2 * kPi}, 6},
        {"1/(x-1)^2", {1}, 2},
    };
    for (const Case& k : cases) {
        const auto c = sampled(k.expression);
        EXPECT_EQ(c->pieces.size(), k.pieces) << k.expression;
        for (double pole : k.poles) EXPECT_FALSE(spans(*c, c->column(pole))) << k.expression << " at " << pole;
        for (const CurvePiece& p : c->pieces) {
            EXPECT_TRUE(endsAtAnEdge(*c, p.front())) << k.expression << " starts at " << p.front().x << ", " << p.front().y;
            EXPECT_TRUE(endsAtAnEdge(*c, p.back())) << k.expression << " ends at " << p.back().x << ", " << p.back().y;
        }
        EXPECT_LE(worstDeviation(*c), kHalfPixel) << k.expression;
        expectInsideMargin(*c);
    }
}

TEST(CurveSampler, JumpsLiftThePenWithoutAVerticalSegment)
{
    // x\1 rounds x: flat steps with jumps at the half integers. sgn-like
    // abs(x)/x jumps at 0, where it has no value.
    for (const std::string text : {"x\\1", "abs(x)/x", "(2x\\1)/2"}) {
        const auto c = sampled(text);
        ASSERT_FALSE(c->pieces.empty()) << text;
        for (const CurvePiece& piece : c->pieces) {
            EXPECT_LT(std::abs(piece.front().y - piece.back().y), 1e-9) << text << ": a piece is one flat step";
            // Each step runs to within half a pixel of its jump: the
            // next piece starts where this one ends.
        }
        for (std::size_t i = 0; i + 1 < c->pieces.size(); ++i)
            EXPECT_LT(c->pieces[i + 1].front().x - c->pieces[i].back().x, kHalfPixel) << text;
    }
}

TEST(CurveSampler, DomainEdgesAreTracedToWithinHalfAPixel)
{
    struct Case {
        std::string expression;
        double gridStep;
        double fromX, fromY, toX, toY;  // the true end points, coordinates (NaN: the surface edge)
    };
    const Case cases[] = {
        {"sqr(4-x^2)", 1, -2, 0, 2, 0},
        {"sqr(4-x^2)", 2.5, -2, 0, 2, 0},
        {"sqr(x)", 1, 0, 0, NAN, NAN},
        {"sqr(x)", 5, 0, 0, NAN, NAN},
        {"sqr(-x)", 2, NAN, NAN, 0, 0},
        {"sqr(1-x)+1", 1, NAN, NAN, 1, 1},
        {"(x^2-1)^0.25", 1, NAN, NAN, -1, 0},
    };
    for (const Case& k : cases) {
        const auto c = sampled(k.expression, 9000, 6000, k.gridStep);
        const std::string what = k.expression + " at unit " + std::to_string(k.gridStep);
        ASSERT_FALSE(c->pieces.empty()) << what;
        if (!std::isnan(k.fromX)) {
            const SurfacePoint edge = c->t.toSurface(k.fromX, k.fromY), p = c->pieces.front().front();
            EXPECT_LE(std::hypot(p.x - edge.x, p.y - edge.y), kHalfPixel) << what << " starts at " << p.x << ", " << p.y;
        }
        if (!std::isnan(k.toX)) {
            const SurfacePoint edge = c->t.toSurface(k.toX, k.toY), p = c->pieces.front().back();
            EXPECT_LE(std::hypot(p.x - edge.x, p.y - edge.y), kHalfPixel) << what << " ends at " << p.x << ", " << p.y;
        }
        EXPECT_LE(worstDeviation(*c), kHalfPixel) << what;
        expectInsideMargin(*c);
    }
}

TEST(CurveSampler, SteepEndsReachTheirPoint)
{
    // Cusps with an infinite slope on both sides whose point lies between
    // two first-pass columns, a hair beside a refined sample, or on the
    // surface while every sample near it lies off it.
    struct Case {
        std::string expression;
        double x, y;  // the point of the cusp
    };
    const Case cases[] = {
        {"sqr(abs(x-0.01))*50", 0.01, 0},   {"sqr(abs(x-0.013))*80", 0.013, 0}, {"-50sqr(abs(x+0.02))", -0.02, 0},
        {"abs(x-0.01)^0.3*20", 0.01, 0},    {"1-30sqr(abs(x-1.003))", 1.003, 1},
    };
    for (const Case& k : cases) {
        const auto c = sampled(k.expression);
        ASSERT_EQ(c->pieces.size(), 1u) << k.expression;
        const SurfacePoint cusp = c->t.toSurface(k.x, k.y);
        double nearest = 1e300;
        for (const SurfacePoint& p : c->pieces.front()) nearest = std::min(nearest, std::hypot(p.x - cusp.x, p.y - cusp.y));
        EXPECT_LE(nearest, kHalfPixel) << k.expression;
        EXPECT_LE(worstDeviation(*c, -1e300, 1e300, true), kHalfPixel) << k.expression;
        expectInsideMargin(*c);
    }
}

TEST(CurveSampler, AGapBetweenTwoColumnsLiftsThePen)
{
    // No value for 0.008 < x < 0.018: 4.5 to 10.2 twips right of the axis,
    // between the first-pass columns 0 and 15. Each side ends at its edge of
    // the gap, and nothing is drawn across it.
    for (const std::string text : {"sqr(abs(x-0.013)-0.005)", "sqr(abs(x-0.013)-0.005)*40"}) {
        const auto c = sampled(text);
        ASSERT_EQ(c->pieces.size(), 2u) << text;
        EXPECT_FALSE(spans(*c, c->column(0.013))) << text;
        const SurfacePoint left = c->t.toSurface(0.008, 0), right = c->t.toSurface(0.018, 0);
        const SurfacePoint end = c->pieces[0].back(), start = c->pieces[1].front();
        EXPECT_LE(std::hypot(end.x - left.x, end.y - left.y), kHalfPixel) << text << " ends at " << end.x << ", " << end.y;
        EXPECT_LE(std::hypot(start.x - right.x, start.y - right.y), kHalfPixel)
            << text << " starts at " << start.x << ", " << start.y;
        EXPECT_LE(worstDeviation(*c, -1e300, 1e300, true), kHalfPixel) << text;
    }
}

TEST(CurveSampler, LnRunsDownToTheBottomEdgeAndNothingLeftOfTheAxis)
{
    struct Case {
        std::string text;
        double w, h;
    };
    // The tall 4K surface reaches ln x = -28.6, a few hundred units in the
    // last place of the column from the axis: still one piece.
    for (const Case& k : {Case{"lnx", 9000, 6000}, Case{"log(x)", 9000, 6000}, Case{"lnx", 57600, 32400}}) {
        const std::string& text = k.text;
        const auto c = sampled(text, k.w, k.h);
        ASSERT_EQ(c->pieces.size(), 1u) << text;
        const CurvePiece& p = c->pieces.front();
        for (const SurfacePoint& q : p) EXPECT_GT(q.x, c->t.originX()) << text;
        // Where the curve crosses the bottom of the margin.
        const double yBottom = -(c->t.originY() + kMargin) / c->t.unit();
        const double x = text == "lnx" ? std::exp(yBottom) : std::pow(10.0, yBottom);
        EXPECT_DOUBLE_EQ(p.front().y, c->t.height() + kMargin) << text;
        EXPECT_NEAR(p.front().x, c->column(x), kHalfPixel) << text;
        EXPECT_EQ(p.back().x, c->t.width()) << text;
        EXPECT_LE(worstDeviation(*c), kHalfPixel) << text;
    }
}

TEST(CurveSampler, FastOscillationStaysWithinHalfAPixelOfTheCurve)
{
    // sin(50x) has a period of about 71 twips (under 5 pixels) at 1 cm.
    const auto fast = sampled("sin(50x)");
    ASSERT_EQ(fast->pieces.size(), 1u);
    EXPECT_EQ(fast->pieces.front().front().x, 0);
    EXPECT_EQ(fast->pieces.front().back().x, 9000);
    EXPECT_LE(worstDeviation(*fast), kHalfPixel);
    // The crests are reached: some point within half a pixel of y = 1 and -1.
    double top = 1e9, bottom = -1e9;
    for (const SurfacePoint& p : fast->pieces.front()) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    EXPECT_NEAR(top, 3000 - 567, kHalfPixel);
    EXPECT_NEAR(bottom, 3000 + 567, kHalfPixel);

    // sin(1/x): away from 0 the curve is followed; near 0 the point count
    // stays bounded.
    for (double step : {1.0, 5.0}) {
        const auto c = sampled("sin(1/x)", 9000, 6000, step);
        const double away = 0.03 * c->t.unit();
        EXPECT_LE(worstDeviation(*c, c->t.originX() + away, 1e300), kHalfPixel) << step;
        EXPECT_LE(worstDeviation(*c, -1e300, c->t.originX() - away), kHalfPixel) << step;
        EXPECT_LT(c->pointCount(), 600u * 300u) << step;
        EXPECT_FALSE(spans(*c, c->t.originX())) << "no value at 0";
        expectInsideMargin(*c);
    }
}

TEST(CurveSampler, ARemovableHoleLeavesAtMostAPixelOut)
{
    // At unit 5 the hole at x = 1 falls on a first-pass column (2835 twips
    // is 189 pixels), at unit 1 between two.
    for (double step : {1.0, 5.0}) {
        const auto c = sampled("(x^2-1)/(x-1)", 9000, 6000, step);
        ASSERT_GE(c->pieces.size(), 1u);
        ASSERT_LE(c->pieces.size(), 2u);
        EXPECT_TRUE(endsAtAnEdge(*c, c->pieces.front().front())) << step;
        EXPECT_TRUE(endsAtAnEdge(*c, c->pieces.back().back())) << step;
        if (c->pieces.size() == 2) {
            const double hole = c->column(1);
            EXPECT_LE(c->pieces[0].back().x, hole);
            EXPECT_GE(c->pieces[1].front().x, hole);
            EXPECT_LT(c->pieces[1].front().x - c->pieces[0].back().x, 2 * kHalfPixel);
        }
        // Every point on y = x + 1.
        for (const CurvePiece& p : c->pieces)
            for (const SurfacePoint& q : p) {
                const CoordinatePoint xy = c->t.toCoordinates(q.x, q.y);
                EXPECT_NEAR(xy.y, xy.x + 1, 1e-6) << step;
            }
    }
}

TEST(CurveSampler, RangesCutEitherHalfAtTheirExactColumns)
{
    struct Case {
        std::string xMin, xMax;
        double from, to;  // x, NaN for the surface edge; from > to: nothing drawn
    };
    const Case cases[] = {
        {"-1", "2", -1, 2},        {"1", "----", 1, NAN},   {"----", "-1", NAN, -1},
        {"1", "3", 1, 3},          {"-3.5", "-1", -3.5, -1}, {"-100", "100", NAN, NAN},
        {"(2)", "2.5e0", 2, 2.5},  {"2", "1", 2, 1},         {"abc", "----", NAN, NAN},
    };
    for (const Case& k : cases) {
        const auto c = sampled("sinx+x/4", 9000, 6000, 1, k.xMin, k.xMax);
        const std::string what = k.xMin + " to " + k.xMax;
        if (k.from > k.to) {
            EXPECT_TRUE(c->pieces.empty()) << what;
            continue;
        }
        ASSERT_EQ(c->pieces.size(), 1u) << what;
        const SurfacePoint first = c->pieces.front().front(), last = c->pieces.front().back();
        const double left = std::isnan(k.from) ? 0 : c->column(k.from);
        const double right = std::isnan(k.to) ? 9000 : c->column(k.to);
        EXPECT_DOUBLE_EQ(first.x, left) << what;
        EXPECT_DOUBLE_EQ(last.x, right) << what;
        EXPECT_NEAR(first.y, c->rowAt(left), 1e-9) << what;
        EXPECT_NEAR(last.y, c->rowAt(right), 1e-9) << what;
    }
}

TEST(CurveSampler, ContinuousAcrossTheYAxisWhereverTheFunctionIs)
{
    // Steep is not a jump: 1000x and the infinite slope of sqr(abs(x)) at 0
    // are drawn through.
    for (const std::string text :
         {"x^3/10", "exp(x)", "sinx", "x^2/4-2", "abs(x)", "cos(3x)", "2^x-1", "1000x", "sqr(abs(x))"}) {
        const auto c = sampled(text);
        ASSERT_EQ(c->pieces.size(), 1u) << text;
        const CurvePiece& p = c->pieces.front();
        EXPECT_LE(p.front().x, c->t.originX()) << text;
        EXPECT_GE(p.back().x, c->t.originX()) << text;
        EXPECT_TRUE(endsAtAnEdge(*c, p.front())) << text;
        EXPECT_TRUE(endsAtAnEdge(*c, p.back())) << text;
        EXPECT_LE(worstDeviation(*c), kHalfPixel) << text;
    }
    // Where it is not: 1/x has two branches and nothing joins them.
    const auto c = sampled("1/x");
    ASSERT_EQ(c->pieces.size(), 2u);
    EXPECT_FALSE(spans(*c, c->t.originX()));
}

TEST(CurveSampler, StraightLinesAndLargeSurfacesKeepDoublePrecision)
{
    // x up to about 1000 units on a surface 40000 pixels wide at 0.5 cm.
    const auto c = sampled("x/1000+0.5", 600000, 6000, 0.5);
    ASSERT_EQ(c->pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(c->pieces.front().front().x, 0);
    EXPECT_DOUBLE_EQ(c->pieces.front().back().x, 600000);
    EXPECT_LE(worstDeviation(*c), 1e-6);
    EXPECT_LT(c->pointCount(), 40002u + 10) << "a straight line needs no refinement";
}

TEST(CurveSampler, ProgressIsReportedAndStoppingGivesNothing)
{
    ItemTable table;
    parseFunction(table, 1, 0, 255, 1, "----", "----", "", "", 0, "sin(50x)");
    const CompiledExpression f = compileRow(table, 1);
    const ViewTransform t(9000, 6000, 1);
    const CurveSampler sampler(f, t);
    std::vector<double> seen;
    const auto all = sampler.sample({0, 9000}, [&](double p) {
        seen.push_back(p);
        return true;
    });
    ASSERT_TRUE(all.has_value());
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), 1.0);
    int asked = 0;
    EXPECT_FALSE(sampler.sample({0, 9000}, [&](double) { return ++asked < 2; }).has_value());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(sampler.sample({5000, 4000}).empty()) << "an empty range";
}

TEST(ClipPolyline, CutsAtTheBorderAndStartsANewPieceOnReentry)
{
    // In, out through the top, back in, out through a corner region
    // without a vertex inside.
    const CurvePiece line = {{10, 50}, {50, -50}, {90, 50}, {100, 50}, {200, 150}};
    const CurvePieces parts = clipPolyline(line, 0, 0, 150, 100);
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_EQ(parts[0].size(), 2u);
    EXPECT_EQ(parts[0][0], (SurfacePoint{10, 50}));
    EXPECT_EQ(parts[0][1], (SurfacePoint{30, 0}));
    ASSERT_EQ(parts[1].size(), 4u);
    EXPECT_EQ(parts[1][0], (SurfacePoint{70, 0}));
    EXPECT_EQ(parts[1][1], (SurfacePoint{90, 50}));
    EXPECT_EQ(parts[1][2], (SurfacePoint{100, 50}));
    EXPECT_EQ(parts[1][3], (SurfacePoint{150, 100}));
    // Wholly outside, or a single point: nothing.
    EXPECT_TRUE(clipPolyline({{-10, -10}, {-5, 200}}, 0, 0, 150, 100).empty());
    EXPECT_TRUE(clipPolyline({{10, 10}}, 0, 0, 150, 100).empty());
    // Far-away ends are cut to the border.
    const CurvePieces far = clipPolyline({{75, 50}, {75, 1e12}}, 0, 0, 150, 100);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].back(), (SurfacePoint{75, 100}));
}
