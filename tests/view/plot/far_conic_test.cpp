// Conic sections whose numbers lie far outside the view (1e6, 1e9, 1e300
// and the largest single float) on the recording surface: what reaches the
// surface is drawn and lies on the curve, nothing else is handed to the
// surface, and the work stays bounded by the surface size.
#include "view/plot/conic_plot.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plot_items.h"
#include "view/surface/recording_surface.h"

using namespace zel;
using namespace zel::testing;

namespace {

constexpr double W = 9000, H = 6000, U = 567;
constexpr double kMargin = 60;  // for the pen width 2 of the items here
// Lines of a traced figure: four halves of at most (W + H) / 60 + 2 steps,
// plus two asymptotes.
constexpr std::size_t kMostLines = 4 * static_cast<std::size_t>((W + H + 4 * kMargin) / kBranchStep + 3) +
                                   2 * static_cast<std::size_t>((W + H) / (kDashLength + kDashGap) + 2);

double toX(double sx) { return (sx - W / 2) / U; }
double toY(double sy) { return (H / 2 - sy) / U; }
SurfacePoint at(double x, double y) { return {W / 2 + x * U, H / 2 - y * U}; }

// The curve's equation as f(x, y) = 0, in coordinates.
using Residual = std::function<double(double x, double y)>;

struct FarCase {
    std::string name;
    Conic conic;
    Residual curve;                    // null: nothing of the curve reaches the surface
    std::vector<SurfacePoint> reaches;  // points the drawn curve must reach (within a twip)
    Residual guide = nullptr;          // the two last lines are asymptotes on y = f(x) +- ...
};

std::vector<SurfaceOp> drawnOps(const Conic& conic)
{
    ItemTable table;
    addConic(table, conic);
    RecordingSurface surface(W, H);
    UninterruptedPass pass;
    EXPECT_TRUE(drawConic(surface, ConicItem(table, 1), ViewSettings{}, pass));
    return surface.ops;
}

bool insideMargin(double x, double y)
{
    return x >= -kMargin && x <= W + kMargin && y >= -kMargin && y <= H + kMargin;
}

void expectFarCase(const FarCase& c)
{
    SCOPED_TRACE(c.name);
    const std::vector<SurfaceOp> ops = drawnOps(c.conic);
    std::vector<SurfaceOp> lines;
    for (const SurfaceOp& op : ops) {
        // Nothing absurd: every primitive lies on or next to the surface.
        EXPECT_TRUE(insideMargin(op.x1, op.y1)) << op.x1 << "," << op.y1;
        if (op.kind == SurfaceOp::Kind::Line) {
            EXPECT_TRUE(insideMargin(op.x2, op.y2)) << op.x2 << "," << op.y2;
            lines.push_back(op);
        } else if (op.kind == SurfaceOp::Kind::Disc) {
            EXPECT_TRUE(op.x2 == kFocusRadius || op.x2 == kVertexRadius) << "a focus or vertex dot";
        } else {
            EXPECT_EQ(op.kind, SurfaceOp::Kind::Circle);
            EXPECT_EQ(op.x2, kMarkerRadius) << "only markers, no outline primitive";
        }
    }
    EXPECT_LE(lines.size(), kMostLines);
    if (!c.curve) {
        EXPECT_TRUE(lines.empty()) << lines.size() << " lines, the first at " << lines[0].x1 << "," << lines[0].y1;
        return;
    }
    // The guides, dashed, come after the curve: as many lines as the conic
    // draws without them.
    Conic unguided = c.conic;
    unguided.guides = 0;
    std::size_t curveLines = 0;
    for (const SurfaceOp& op : drawnOps(unguided)) curveLines += op.kind == SurfaceOp::Kind::Line ? 1 : 0;
    ASSERT_GT(lines.size(), c.guide ? curveLines + 1 : 0u);
    if (!c.guide) curveLines = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SurfaceOp& l = lines[i];
        const Residual& f = i < curveLines ? c.curve : c.guide;
        EXPECT_NEAR(f(toX(l.x1), toY(l.y1)), 0, 1e-6) << "line " << i << " at " << l.x1 << "," << l.y1;
        EXPECT_NEAR(f(toX(l.x2), toY(l.y2)), 0, 1e-6) << "line " << i << " at " << l.x2 << "," << l.y2;
    }
    for (const SurfacePoint& p : c.reaches) {
        bool reached = false;
        for (const SurfaceOp& l : lines)
            reached = reached || std::hypot(l.x1 - p.x, l.y1 - p.y) <= 1 || std::hypot(l.x2 - p.x, l.y2 - p.y) <= 1;
        EXPECT_TRUE(reached) << "nothing drawn at " << p.x << "," << p.y;
    }
}

// The coordinates of the grown surface's edges.
const double kLeft = toX(-kMargin), kRight = toX(W + kMargin), kTop = toY(-kMargin), kBottom = toY(H + kMargin);

std::vector<FarCase> visibleCases(double m)
{
    std::vector<FarCase> cases;
    const std::string at_m = " at " + std::to_string(m);
    const double root = std::sqrt(m);
    if (m < 1e38) {
        // p is a single float: -1/m gives y^2 = 2 - 2x/m, two flat lines at y = +-sqrt 2.
        const double p = static_cast<float>(-1 / m);
        const auto yOf = [=](double x) { return std::sqrt(2 * p * (x - m)); };
        cases.push_back({"parabola opening left from x = m" + at_m,
                         {ItemKind::ParabolaX, 0, 0, -1 / m, m, 0, 1},
                         [=](double x, double y) { return y * y - 2 * p * (x - m); },
                         {at(kLeft, yOf(kLeft)), at(kLeft, -yOf(kLeft)), at(kRight, yOf(kRight)),
                          at(kRight, -yOf(kRight))}});
        const auto xOf = [=](double y) { return std::sqrt(2 * p * (y - m)); };
        cases.push_back({"parabola opening down from y = m" + at_m,
                         {ItemKind::ParabolaY, 0, 0, -1 / m, 0, m, 1},
                         [=](double x, double y) { return x * x - 2 * p * (y - m); },
                         {at(xOf(kTop), kTop), at(-xOf(kTop), kTop), at(xOf(kBottom), kBottom),
                          at(-xOf(kBottom), kBottom)}});
    }
    // Centre (m, 0), a = m, b = sqrt m: near its left vertex at the origin
    // the hyperbola is y^2 = -2x + x^2/m; its asymptotes pass far above and below.
    const auto hyperbolaY = [=](double x) { return std::sqrt(-2 * x + x * x / m); };
    cases.push_back({"hyperbola with its vertex at the origin" + at_m,
                     {ItemKind::HyperbolaX, m, root, 0, m, 0, 1},
                     [=](double x, double y) { return y * y - (-2 * x + x * x / m); },
                     {at(0, 0), at(kLeft, hyperbolaY(kLeft)), at(kLeft, -hyperbolaY(kLeft))}});
    // With b = 1 the branch hugs the axis and the asymptotes y = +-(x - m)/m
    // cross the surface near y = -+1.
    cases.push_back({"hyperbola with flat asymptotes" + at_m,
                     {ItemKind::HyperbolaX, m, 1, 0, m, 0, 1},
                     [=](double x, double y) { return y * y - (-2 * x + x * x / m) / m; },
                     {at(0, 0), at(kLeft, hyperbolaY(kLeft) / root), at(kLeft, -hyperbolaY(kLeft) / root),
                      at(toX(0), (toX(0) - m) / m), at(toX(W), (m - toX(W)) / m)},
                     [=](double x, double y) { return std::abs(y) - std::abs((x - m) / m); }});
    const auto hyperbolaX = [=](double y) { return std::sqrt(-2 * y + y * y / m); };
    cases.push_back({"vertical hyperbola with its vertex at the origin" + at_m,
                     {ItemKind::HyperbolaY, m, root, 0, 0, m, 1},
                     [=](double x, double y) { return x * x - (-2 * y + y * y / m); },
                     {at(0, 0), at(hyperbolaX(kBottom), kBottom), at(-hyperbolaX(kBottom), kBottom)}});
    // Centre (m, 0), a = m, b = sqrt m: near its left end the ellipse is x = y^2 / 2.
    const auto ellipseY = [=](double x) { return std::sqrt(x * (2 - x / m)); };
    cases.push_back({"ellipse with its left end at the origin" + at_m,
                     {ItemKind::Ellipse, m, root, 0, m, 0},
                     [=](double x, double y) { return x - y * y / (1 + std::sqrt(1 - y * y / m)); },
                     {at(0, 0), at(kRight, ellipseY(kRight)), at(kRight, -ellipseY(kRight))}});
    // The radius is a single float: the largest one stands in for 1e300.
    const double r = m < 1e38 ? m : FLT_MAX;
    cases.push_back({"circle through the origin" + at_m,
                     {ItemKind::Circle, r, 0, r},
                     [=](double x, double y) { return x - y * y / (r + std::sqrt(r * r - y * y)); },
                     {at(0, kTop), at(0, kBottom)}});
    return cases;
}

std::vector<FarCase> invisibleCases(double m)
{
    const std::string at_m = " at " + std::to_string(m);
    const double r = m < 1e38 ? m : FLT_MAX;
    return {
        {"parabola opening away" + at_m, {ItemKind::ParabolaX, 0, 0, 1, m, 0, 1}, nullptr, {}},
        {"parabola opening towards the view" + at_m, {ItemKind::ParabolaX, 0, 0, 1, -m, 0, 1}, nullptr, {}},
        {"parabola opening up, far below" + at_m, {ItemKind::ParabolaY, 0, 0, 1, 0, -m, 1}, nullptr, {}},
        {"parabola opening down, far below" + at_m, {ItemKind::ParabolaY, 0, 0, -1, 0, -m, 1}, nullptr, {}},
        {"parabola far above and right" + at_m, {ItemKind::ParabolaY, 0, 0, 1, m, m, 1}, nullptr, {}},
        {"hyperbola with asymptotes, far right" + at_m, {ItemKind::HyperbolaX, 1, 1, 0, m, 0, 1}, nullptr, {}},
        {"hyperbola with asymptotes, far left" + at_m, {ItemKind::HyperbolaX, 1, 1, 0, -m, 0, 1}, nullptr, {}},
        {"vertical hyperbola with asymptotes, far up" + at_m, {ItemKind::HyperbolaY, 1, 1, 0, 0, m, 1}, nullptr, {}},
        {"vertical hyperbola with asymptotes, far down" + at_m, {ItemKind::HyperbolaY, 1, 1, 0, 0, -m, 1}, nullptr, {}},
        {"small circle far away" + at_m, {ItemKind::Circle, m, -m, 1}, nullptr, {}},
        {"circle around the whole view" + at_m, {ItemKind::Circle, 0, 0, r}, nullptr, {}},
        {"small ellipse far away" + at_m, {ItemKind::Ellipse, 1, 2, 0, -m, m}, nullptr, {}},
        {"ellipse around the whole view" + at_m, {ItemKind::Ellipse, m, m / 2, 0, 0, 0}, nullptr, {}},
    };
}

}  // namespace

TEST(FarConic, WhatReachesTheSurfaceIsDrawnOnTheCurve)
{
    for (const double m : {1e6, 1e9, 1e300})
        for (const FarCase& c : visibleCases(m)) expectFarCase(c);
}

TEST(FarConic, WhatMissesTheSurfaceDrawsNoLine)
{
    for (const double m : {1e6, 1e9, 1e300})
        for (const FarCase& c : invisibleCases(m)) expectFarCase(c);
}

TEST(FarConic, LargestNumbersDrawNothingAbsurd)
{
    // Vertices, centres and foci whose surface positions overflow.
    const double big = DBL_MAX;
    for (const Conic& conic : {Conic{ItemKind::HyperbolaX, big, big, 0, big, -big, 1}, Conic{ItemKind::HyperbolaY, big, 1, 0, 0, big, 1},
                               Conic{ItemKind::Ellipse, big, big, 0, big, 0}, Conic{ItemKind::Ellipse, big, 1, 0, -big, 0},
                               Conic{ItemKind::ParabolaX, 0, 0, FLT_MAX, -big, 0, 1}, Conic{ItemKind::Circle, big, big, FLT_MAX},
                               Conic{ItemKind::ParabolaY, 0, 0, -FLT_MAX, big, big, 1}}) {
        const std::vector<SurfaceOp> ops = drawnOps(conic);
        for (const SurfaceOp& op : ops) {
            EXPECT_TRUE(insideMargin(op.x1, op.y1)) << conic.kind << ": " << op.x1 << "," << op.y1;
            if (op.kind == SurfaceOp::Kind::Line) {
                EXPECT_TRUE(insideMargin(op.x2, op.y2)) << conic.kind;
            }
        }
        EXPECT_LE(ops.size(), kMostLines + 3) << conic.kind;
    }
}

TEST(FarConic, HugeParabolaIsTheVerticalLineThroughItsVertex)
{
    // p = 3.4e38: x = y^2 / 2p is 0 to the last digit over the whole height.
    const std::vector<SurfaceOp> ops = drawnOps({ItemKind::ParabolaX, 0, 0, FLT_MAX, 0, 0, 0});
    double top = H, bottom = 0;
    for (const SurfaceOp& op : ops) {
        if (op.kind != SurfaceOp::Kind::Line) continue;
        EXPECT_DOUBLE_EQ(op.x1, W / 2);
        EXPECT_DOUBLE_EQ(op.x2, W / 2);
        top = std::min({top, op.y1, op.y2});
        bottom = std::max({bottom, op.y1, op.y2});
    }
    EXPECT_DOUBLE_EQ(top, -kMargin);
    EXPECT_DOUBLE_EQ(bottom, H + kMargin);
}
