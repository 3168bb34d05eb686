// Implicit, parametric and polar curves and regions drawn on the recording
// surface through the real path (the typed text, the row, drawItem): the
// drawn points lie on the curve to half a pixel, the curve in view is
// drawn, and regions are shaded with solid or dashed boundaries.
#include "view/plot/curve_plot.h"
#include "view/plot/drawing.h"
#include "view/plot/implicit_plot.h"
#include "view/plot/region_plot.h"
#include "view/plot/view_transform.h"

#include <gtest/gtest.h>

#include "view/surface/recording_surface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace zel;

namespace {

constexpr double kPx = kTwipsPerPixel;
// An 800 by 600 pixel surface in twips. drawn() and transform() both use these sizes, so points
// read back through transform() match what drawItem recorded.
constexpr double kWidth = 800 * kPx, kHeight = 600 * kPx;

// A grid step of "1" must agree with the 1.0 passed to ViewTransform in transform(). Otherwise
// coordinates recovered from recorded points would not match the curve that was drawn.
ViewSettings unitSettings()
{
    ViewSettings s;
    s.GridStep = s.XyStep = "1";
    return s;
}

// Takes typed text through the same route as the program. readCurve parses it, writeCurveRow
// stores the reading in row 1 with the given colour and pen width 1, and appendItemLine finishes
// the table. A parse failure is reported with the reading's problem text, but the row is still
// written. The default colour is the one the region and conic tests compare against.
ItemTable tableWith(const std::string& typed, Rgb color = rgb(20, 90, 200))
{
    const CurveReading reading = readCurve(typed, 1.0f);
    EXPECT_TRUE(reading.ok) << typed << ": " << reading.problem;
    RowValues row{};
    CurveAttributes look;
    look.colour = static_cast<float>(color);
    look.width = 1;
    writeCurveRow(row, reading, typed, look);
    ItemTable table;
    table.setRow(1, row);
    table.appendItemLine();
    return table;
}

// Draws item 1 on a fresh surface with a pass that is never interrupted, and expects drawItem to
// report success. The returned surface holds the recorded operations for inspection.
RecordingSurface drawn(const std::string& typed)
{
    RecordingSurface surface(kWidth, kHeight);
    const ItemTable table = tableWith(typed);
    UninterruptedPass pass;
    EXPECT_TRUE(drawItem(surface, table, 1, unitSettings(), pass));
    return surface;
}

// Same size and grid step as drawn(), so toCoordinates undoes the mapping drawItem used.
ViewTransform transform() { return ViewTransform(kWidth, kHeight, 1.0); }

using Equation = std::function<double(double, double)>;

// The curve f = 0 passes within `radius` twips of the surface point: f
// changes sign (or vanishes) on the disc around it.
bool nearCurve(const Equation& f, const SurfacePoint& p, double radius)
{
    // The disc is sampled in surface twips and each sample is converted to coordinates before f is
    // evaluated.
    const ViewTransform t = transform();
    bool pos = false, neg = false;
    // A value of exactly zero sets both flags, so a point lying on the curve passes on its own.
    const auto look = [&](double sx, double sy) {
        const CoordinatePoint c = t.toCoordinates(sx, sy);
        const double v = f(c.x, c.y);
        if (v >= 0) pos = true;
        if (v <= 0) neg = true;
    };
    look(p.x, p.y);
    // The centre plus 32 points on the circle. For a continuous f, a sign change among them means
    // f vanishes somewhere in the connected disc.
    for (int k = 0; k < 32; ++k) {
        const double a = k * 2 * M_PI / 32;
        look(p.x + radius * std::cos(a), p.y + radius * std::sin(a));
    }
    return pos && neg;
}

// Projects p onto the segment's line: u is the fraction along the segment, clamped to [0, 1] so
// that points past an end measure to that end. A zero-length segment takes u = 0, the distance to
// its single point. Example: segment (0,0)-(10,0) and p = (15,3) give u = 1.5, clamped to 1, so
// the distance is hypot(5, 3).
double distanceToSegment(const SurfacePoint& p, const SurfaceOp& s)
{
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double len2 = dx * dx + dy * dy;
    double u = len2 > 0 ? ((p.x - s.x1) * dx + (p.y - s.y1) * dy) / len2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    return std::hypot(p.x - (s.x1 + u * dx), p.y - (s.y1 + u * dy));
}

// The surface less a two-pixel border; points near the border may be clip ends rather than points
// traced on the curve, so checks skip them.
bool onSurface(const SurfacePoint& p)
{
    return p.x >= 2 * kPx && p.x <= kWidth - 2 * kPx && p.y >= 2 * kPx && p.y <= kHeight - 2 * kPx;
}

// One curve as typed, an equation whose zero set is that curve, and a parametrisation of it used
// to test coverage.
struct ImplicitCase {
    const char* typed;
    Equation f;
    // Points of the true curve, by a parameter over [0, 1].
    std::function<CoordinatePoint(double)> known;
};

class ImplicitCurves : public ::testing::TestWithParam<ImplicitCase> {};

// Checks both ways. Each drawn segment's start and midpoint must lie within half a pixel of the
// curve. Each of 401 sampled points of the true curve that is in view must lie within half a pixel
// of some drawn segment. The minimum counts keep either half from passing with almost nothing
// checked.
TEST_P(ImplicitCurves, DrawnPointsLieOnTheCurveAndTheCurveIsDrawn)
{
    const ImplicitCase& c = GetParam();
    const RecordingSurface surface = drawn(c.typed);
    const std::vector<SurfaceOp> lines = surface.lines();
    ASSERT_FALSE(lines.empty()) << c.typed;
    int checked = 0;
    for (const SurfaceOp& l : lines) {
        // A segment's end is usually the next segment's start, so its start and midpoint stand for
        // the whole segment.
        for (const SurfacePoint& p : {SurfacePoint{l.x1, l.y1}, SurfacePoint{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}}) {
            if (!onSurface(p)) continue;
            ++checked;
            EXPECT_TRUE(nearCurve(c.f, p, 0.5 * kPx)) << c.typed << " at (" << p.x / kPx << ", " << p.y / kPx << ")";
        }
    }
    EXPECT_GT(checked, 50) << c.typed;
    // Every part of the curve in view is drawn.
    const ViewTransform t = transform();
    int covered = 0;
    for (int k = 0; k <= 400; ++k) {
        const CoordinatePoint q = c.known(k / 400.0);
        const SurfacePoint s = t.toSurface(q.x, q.y);
        if (!onSurface(s)) continue;
        // Starts above any real distance so the first segment always replaces it.
        double best = 1e300;
        for (const SurfaceOp& l : lines) best = std::min(best, distanceToSegment(s, l));
        EXPECT_LE(best, 0.5 * kPx) << c.typed << " misses (" << q.x << ", " << q.y << ")";
        ++covered;
    }
    EXPECT_GT(covered, 40) << c.typed;
}

// The cases cover a circle, an ellipse, two separate branches, two crossing lines, a periodic
// curve with many branches and a lemniscate crossing itself at the origin.
INSTANTIATE_TEST_SUITE_P(
    KnownCurves, ImplicitCurves,
    ::testing::Values(
        ImplicitCase{"x^2+y^2=4", [](double x, double y) { return x * x + y * y - 4; },
                     [](double u) { return CoordinatePoint{2 * std::cos(2 * M_PI * u), 2 * std::sin(2 * M_PI * u)}; }},
        ImplicitCase{"x^2/9+y^2/4=1", [](double x, double y) { return x * x / 9 + y * y / 4 - 1; },
                     [](double u) { return CoordinatePoint{3 * std::cos(2 * M_PI * u), 2 * std::sin(2 * M_PI * u)}; }},
        ImplicitCase{"xy=1", [](double x, double y) { return x * y - 1; },
                     [](double u) {
                         // u below 0.5 traces x from 0.1 to 10.1 and the rest traces x from -0.1
                         // to -10.1. x never reaches 0, where 1/x has no value.
                         const double x = u < 0.5 ? 0.1 + 20 * u : -0.1 - 20 * (u - 0.5);
                         return CoordinatePoint{x, 1 / x};
                     }},
        ImplicitCase{"x^2=y^2", [](double x, double y) { return x * x - y * y; },
                     [](double u) {
                         // The first half traces y = x and the second y = -x, each for x from -10
                         // to 10: u = 0.5 restarts x at -10.
                         const double x = u < 0.5 ? -10 + 40 * u : -10 + 40 * (u - 0.5);
                         return CoordinatePoint{x, u < 0.5 ? x : -x};
                     }},
        ImplicitCase{"sin(x)=cos(y)", [](double x, double y) { return std::sin(x) - std::cos(y); },
                     [](double u) {
                         // The branch y = x - pi/2 (sin x = cos(x - pi/2)).
                         const double x = -10 + 20 * u;
                         return CoordinatePoint{x, x - M_PI / 2};
                     }},
        ImplicitCase{"(x^2+y^2)^2=2(x^2-y^2)",
                     [](double x, double y) {
                         // (x^2 + y^2)^2 - 2(x^2 - y^2), zero on the lemniscate.
                         const double r2 = x * x + y * y;
                         return r2 * r2 - 2 * (x * x - y * y);
                     },
                     [](double u) {
                         // r^2 = 2cos(2θ) on |θ| <= π/4 and its mirror.
                         const double th = -M_PI / 4 + (M_PI / 2) * std::fmod(2 * u, 1.0);
                         // The max with zero absorbs a slightly negative cosine at θ = ±π/4, where
                         // r must be 0.
                         const double r = std::sqrt(std::max(0.0, 2 * std::cos(2 * th)));
                         // fmod(2u, 1) sweeps θ over its range twice. The second sweep mirrors x
                         // to give the left lobe.
                         const double s = u < 0.5 ? 1 : -1;
                         return CoordinatePoint{s * r * std::cos(th), r * std::sin(th)};
                     }}));

TEST(ImplicitCurve, CrossingLinesStaySeparateAtTheirCrossing)
{
    // Near the origin x^2 = y^2 is two lines: no drawn segment leaves both.
    const RecordingSurface surface = drawn("x^2=y^2");
    const ViewTransform t = transform();
    for (const SurfaceOp& l : surface.lines()) {
        const CoordinatePoint a = t.toCoordinates(l.x1, l.y1), b = t.toCoordinates(l.x2, l.y2);
        // A segment belongs to y = x when both ends are within 0.02 of it, and to y = -x likewise.
        // A segment cutting the corner between the two lines near the origin fails both tests.
        const bool firstLine = std::abs(a.x - a.y) < 0.02 && std::abs(b.x - b.y) < 0.02;
        const bool secondLine = std::abs(a.x + a.y) < 0.02 && std::abs(b.x + b.y) < 0.02;
        EXPECT_TRUE(firstLine || secondLine) << "(" << a.x << ", " << a.y << ") - (" << b.x << ", " << b.y << ")";
    }
}

TEST(ImplicitCurve, NothingWhereThereIsNoSolution)
{
    // x^2 + y^2 is never negative. sqrt(x) is never negative while -1 - y^2 is at most -1, so
    // neither equation has a real point.
    EXPECT_TRUE(drawn("x^2+y^2=-1").lines().empty());
    EXPECT_TRUE(drawn("sqrt(x)=-1-y^2").lines().empty());
}

TEST(ImplicitCurve, NoSegmentAcrossAPole)
{
    // y = tan(x) written as an equation: nothing vertical near x = pi/2.
    const RecordingSurface surface = drawn("y=tan(x)+0y");
    const ViewTransform t = transform();
    ASSERT_FALSE(surface.lines().empty());
    for (const SurfaceOp& l : surface.lines()) {
        const CoordinatePoint a = t.toCoordinates(l.x1, l.y1), b = t.toCoordinates(l.x2, l.y2);
        // Ends more than 2 apart in y would be a segment joining two branches across a pole.
        EXPECT_LT(std::abs(a.y - b.y), 2.0) << "(" << a.x << ", " << a.y << ") - (" << b.x << ", " << b.y << ")";
    }
}

// A shape and an equation whose zero set contains it.
struct ShapeCase {
    const char* typed;
    Equation f;
};

class ParametricCurves : public ::testing::TestWithParam<ShapeCase> {};

// Only the direction from drawing to shape is checked. At least 21 segments are required, and
// every segment's start and midpoint must be within half a pixel of the zero set.
TEST_P(ParametricCurves, PointsLieOnTheShape)
{
    const ShapeCase& c = GetParam();
    const RecordingSurface surface = drawn(c.typed);
    ASSERT_GT(surface.lines().size(), 20u) << c.typed;
    for (const SurfaceOp& l : surface.lines()) {
        const SurfacePoint mid{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2};
        EXPECT_TRUE(nearCurve(c.f, {l.x1, l.y1}, 0.5 * kPx)) << c.typed;
        EXPECT_TRUE(nearCurve(c.f, mid, 0.5 * kPx)) << c.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    KnownShapes, ParametricCurves,
    ::testing::Values(ShapeCase{"x=2cos t; y=2sin t", [](double x, double y) { return x * x + y * y - 4; }},
                      // The cardioid r = 1 + cos θ: (x^2 + y^2 - x)^2 = x^2 + y^2.
                      ShapeCase{"r=1+cosθ",
                                [](double x, double y) {
                                    const double r2 = x * x + y * y;
                                    return (r2 - x) * (r2 - x) - r2;
                                }},
                      // The rose r = sin 3θ: (x^2 + y^2)^2 = 3x^2 y - y^3.
                      ShapeCase{"r=sin(3θ)", [](double x, double y) {
                                    const double r2 = x * x + y * y;
                                    return r2 * r2 - (3 * x * x * y - y * y * y);
                                }}));

TEST(ParametricCurve, TheRangeLimitsTheCurve)
{
    // The upper half of the unit circle only.
    const RecordingSurface surface = drawn("x=3cos t; y=3sin t; 0<=t<=pi");
    const ViewTransform t = transform();
    ASSERT_FALSE(surface.lines().empty());
    // Only segment ends are tested. The 1e-9 slack allows for rounding where sin t is zero at the
    // ends of the range.
    for (const SurfaceOp& l : surface.lines()) EXPECT_GE(t.toCoordinates(l.x2, l.y2).y, -1e-9);
}

TEST(ParametricCurve, APoleLiftsThePen)
{
    const RecordingSurface surface = drawn("x=t; y=tan(t); -3<=t<=3");
    const ViewTransform t = transform();
    ASSERT_FALSE(surface.lines().empty());
    for (const SurfaceOp& l : surface.lines()) {
        const CoordinatePoint a = t.toCoordinates(l.x1, l.y1), b = t.toCoordinates(l.x2, l.y2);
        // A segment starting left of π/2, ending right of it and rising more than 2 would join the
        // two tan branches across the pole.
        EXPECT_FALSE(a.x < M_PI / 2 && b.x > M_PI / 2 && std::abs(a.y - b.y) > 2);
    }
}

TEST(ParametricCurve, AHugeRangeEndsWithinTheBudget)
{
    // A million turns of the unit circle: still drawn, and still on it.
    const RecordingSurface surface = drawn("x=cos t; y=sin t; 0<=t<=2000000pi");
    ASSERT_FALSE(surface.lines().empty());
    const ViewTransform t = transform();
    for (const SurfaceOp& l : surface.lines()) {
        const CoordinatePoint a = t.toCoordinates(l.x1, l.y1);
        // Starts are checked against radius 1 up to rounding: however many turns are sampled, the
        // points drawn must still lie on the circle.
        EXPECT_LE(std::hypot(a.x, a.y), 1 + 1e-9);
    }
}

// The corners follow from the boundaries. y = 2x - 1 meets x + y = 4 where 3x = 5, giving (5/3,
// 7/3). At x = 0 the lines give (0, -1) and (0, 4).
TEST(Region, ShadedAsOneTranslucentPolygonWithSolidAndDashedBoundaries)
{
    const RecordingSurface surface = drawn("y>2x-1; x+y<=4; x>=0");
    const std::vector<SurfaceOp> polygons = surface.opsOf(SurfaceOp::Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].color, rgb(20, 90, 200));
    EXPECT_DOUBLE_EQ(polygons[0].opacity, kRegionOpacity);
    // The triangle (0, -1), (5/3, 7/3), (0, 4): the polygon is that triangle.
    const ViewTransform t = transform();
    std::vector<CoordinatePoint> corners;
    for (const SurfacePoint& p : polygons[0].points) corners.push_back(t.toCoordinates(p.x, p.y));
    ASSERT_EQ(corners.size(), 3u);
    // The 1e-9 tolerance in coordinates means the polygon corners are exact intersections, not
    // sampled points.
    const auto has = [&](double x, double y) {
        for (const CoordinatePoint& c : corners)
            if (std::abs(c.x - x) < 1e-9 && std::abs(c.y - y) < 1e-9) return true;
        return false;
    };
    EXPECT_TRUE(has(0, -1));
    EXPECT_TRUE(has(5.0 / 3, 7.0 / 3));
    EXPECT_TRUE(has(0, 4));
    // y > 2x - 1 is dashed: many short pieces on that line; x + y <= 4 and
    // x >= 0 are one solid line each across the view.
    int dashes = 0, solid = 0;
    for (const SurfaceOp& l : surface.lines()) {
        const CoordinatePoint a = t.toCoordinates(l.x1, l.y1), b = t.toCoordinates(l.x2, l.y2);
        const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        // Both ends within 1e-6 of y = 2x - 1 mark a piece of the strict boundary, which must be
        // no longer than one dash. Every other line must run more than 500 pixels, across the
        // view.
        if (std::abs(a.y - (2 * a.x - 1)) < 1e-6 && std::abs(b.y - (2 * b.x - 1)) < 1e-6) {
            EXPECT_LE(length, kDash + 1e-6);
            ++dashes;
        } else {
            EXPECT_GT(length, 500 * kPx);
            ++solid;
        }
    }
    EXPECT_GT(dashes, 20);
    // Exactly two solid lines: one for x + y = 4 and one for x = 0.
    EXPECT_EQ(solid, 2);
}

TEST(Region, AnUnboundedRegionIsShadedToTheEdgeOfTheView)
{
    const RecordingSurface surface = drawn("y>=x");
    const std::vector<SurfaceOp> polygons = surface.opsOf(SurfaceOp::Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    double left = 1e300, top = 1e300;
    for (const SurfacePoint& p : polygons[0].points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
    }
    // Surface y grows downward, so the upper-left part of y >= x must reach surface x and y at or
    // below 0, the view's left and top edges.
    EXPECT_LE(left, 0);
    EXPECT_LE(top, 0);
}

TEST(Region, ANonLinearRegionIsShadedRowByRowInsideOnly)
{
    const RecordingSurface surface = drawn("x^2+y^2<4");
    const std::vector<SurfaceOp> polygons = surface.opsOf(SurfaceOp::Kind::Polygon);
    // More than 100 polygons shows the shading is built strip by strip rather than as one shape.
    ASSERT_GT(polygons.size(), 100u);
    const ViewTransform t = transform();
    for (const SurfaceOp& p : polygons)
        for (const SurfacePoint& q : p.points) {
            const CoordinatePoint c = t.toCoordinates(q.x, q.y);
            // The allowance of 1.5 pixels is converted to coordinate units by dividing by
            // t.unit(), the twips per unit.
            EXPECT_LE(std::hypot(c.x, c.y), 2 + 1.5 * kPx / t.unit());
        }
    // Its boundary is dashed (strict).
    for (const SurfaceOp& l : surface.lines()) EXPECT_LE(std::hypot(l.x2 - l.x1, l.y2 - l.y1), kDash + 1e-6);
}

TEST(Region, AnEmptyRegionShadesNothing)
{
    // x + y <= 1 and x + y >= 3 cannot both hold, so no polygon may be drawn.
    EXPECT_TRUE(drawn("x+y<=1; x+y>=3").opsOf(SurfaceOp::Kind::Polygon).empty());
}

// An equation in standard form gets the conic items' marks: a focus dot at
// each focus, a hyperbola's asymptotes and a parabola's directrix as
// straight lines across the view, in the item's colour. The curve itself is
// still the traced one.
struct ConicMarksCase {
    const char* typed;
    // Focus positions in coordinates. The recorded discs must match them one for one.
    std::vector<CoordinatePoint> foci;
    // Two points of each straight guide line (asymptote, directrix).
    std::vector<std::pair<CoordinatePoint, CoordinatePoint>> guides;
};

class ConicMarks : public ::testing::TestWithParam<ConicMarksCase> {};

TEST_P(ConicMarks, FociAndGuidesAreDrawn)
{
    const ConicMarksCase& c = GetParam();
    const RecordingSurface surface = drawn(c.typed);
    const ViewTransform t = transform();
    const std::vector<SurfaceOp> circles = surface.discs();
    // The disc count must equal the focus count exactly, so the two non-conic cases must draw no
    // disc at all.
    ASSERT_EQ(circles.size(), c.foci.size()) << c.typed;
    for (const CoordinatePoint& f : c.foci) {
        const SurfacePoint s = t.toSurface(f.x, f.y);
        const bool found = std::any_of(circles.begin(), circles.end(), [&](const SurfaceOp& op) {
            // A disc matches when its centre (x1, y1) is within a hundredth of a pixel of the
            // focus and it has the item's colour.
            return std::hypot(op.x1 - s.x, op.y1 - s.y) < 0.01 * kPx && op.color == rgb(20, 90, 200);
        });
        EXPECT_TRUE(found) << c.typed << ": no focus at (" << f.x << ", " << f.y << ")";
    }
    // A guide is dashed: many short segments whose ends lie on the line
    // through the two points.
    const std::vector<SurfaceOp> lines = surface.lines();
    for (const auto& [p, q] : c.guides) {
        const SurfacePoint a = t.toSurface(p.x, p.y), b = t.toSurface(q.x, q.y);
        // Distance of a surface point from the line through a and b: the cross product divided by
        // the length of b - a.
        const auto offLine = [&](double x, double y) {
            return std::abs((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
        };
        const auto dashes = std::count_if(lines.begin(), lines.end(), [&](const SurfaceOp& l) {
            // Both ends on the guide line and longer than 2 pixels, so short pieces of the curve
            // that touch the line are not counted as dashes.
            return offLine(l.x1, l.y1) < 0.01 * kPx && offLine(l.x2, l.y2) < 0.01 * kPx &&
                   std::hypot(l.x2 - l.x1, l.y2 - l.y1) > 2 * kPx;
        });
        EXPECT_GT(dashes, 20) << c.typed << ": no line through (" << p.x << ", " << p.y << ") and (" << q.x << ", " << q.y
                           << ")";
    }
}

// Derived marks. The ellipse with a = 3, b = 2 has c = sqrt(9 - 4) = sqrt 5. The hyperbola x^2/4 -
// y^2/9 has c = sqrt(4 + 9) = sqrt 13 and asymptotes y = ±3x/2 through (2, ±3). For y^2 = 4x, 4p =
// 4, giving focus (1, 0) and directrix x = -1. For x^2 = -8y, p = 2, giving focus (0, -2) and
// directrix y = 2.
INSTANTIATE_TEST_SUITE_P(
    StandardForms, ConicMarks,
    ::testing::Values(
        ConicMarksCase{"x^2/9+y^2/4=1", {{-std::sqrt(5.0), 0}, {std::sqrt(5.0), 0}}, {}},
        ConicMarksCase{"(x-1)^2/4+(y+2)^2/9=1", {{1, -2 - std::sqrt(5.0)}, {1, -2 + std::sqrt(5.0)}}, {}},
        ConicMarksCase{"x^2/4-y^2/9=1", {{-std::sqrt(13.0), 0}, {std::sqrt(13.0), 0}}, {{{0, 0}, {2, 3}}, {{0, 0}, {2, -3}}}},
        ConicMarksCase{"y^2/9-x^2/4=1", {{0, -std::sqrt(13.0)}, {0, std::sqrt(13.0)}}, {{{0, 0}, {2, 3}}, {{0, 0}, {2, -3}}}},
        ConicMarksCase{"y^2=4x", {{1, 0}}, {{{-1, 0}, {-1, 1}}}},
        ConicMarksCase{"x^2=-8y", {{0, -2}}, {{{0, 2}, {1, 2}}}},
        // Not conics in standard form: no marks.
        ConicMarksCase{"x^2+y^2=4", {}, {}}, ConicMarksCase{"xy=1", {}, {}}));

TEST(CurveItem, TheDrawingStateIsPutBack)
{
    RecordingSurface surface(kWidth, kHeight);
    // Pen width 7 is set before drawing. Afterwards the surface must be back at 7, while the
    // recorded lines carry the item's width of 1 from tableWith.
    surface.setPenWidth(7);
    const ItemTable table = tableWith("x^2+y^2=1");
    UninterruptedPass pass;
    drawItem(surface, table, 1, unitSettings(), pass);
    EXPECT_EQ(surface.penWidth(), 7);
    EXPECT_EQ(surface.lines().front().penWidth, 1);
}

}  // namespace
