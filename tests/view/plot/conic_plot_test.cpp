/*
 * Checks how conics (circles, ellipses, hyperbolas, parabolas) and polylines are drawn onto a
 * recording surface: positions in twips, colour, pen width, centre and focus markers, progress
 * reports and stopping. Every conic test goes through draw(), which puts the one conic into a
 * fresh table as row 1, sets the surface pen to 3 and runs drawConic with a RecordingPass that
 * logs progress. toX and toY turn surface points back into coordinates for the default view, with
 * the centre at (W/2, H/2), U twips a unit and y pointing up. The other helpers filter the
 * recorded ops and check them.
 */
#include "view/plot/conic_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plot_items.h"
#include "view/surface/recording_surface.h"

using namespace zel;
using namespace zel::testing;

namespace {

// With default settings the origin sits at the surface centre (4500, 3000), so a coordinate point
// (x, y) lands at (4500 + 567x, 3000 - 567y).
constexpr double W = 9000, H = 6000, U = 567;  // unit 1 cm
// Where traced curves are cut beyond the edges, for the pen width 2 of the items here.
constexpr double kMargin = 60;
// The colour the tests expect on every conic line and marker drawn from addConic.
const Rgb kRed = rgb(255, 0, 0);

// Records every progress value and answers true until `stopAfter` calls.
struct RecordingPass : PassControl {
    // Each value passed to keepGoing, in call order, including the call that answered false.
    std::vector<double> progress;
    // A negative value never stops the pass; with n of 1 or more the n-th call returns false. With
    // stopAfter 5, calls 1 to 4 answer true and the fifth answers false.
    int stopAfter = -1;
    bool keepGoing(double p) override
    {
        progress.push_back(p);
        // The value is stored before the size check, so a stopped pass holds exactly stopAfter
        // values.
        return stopAfter < 0 || static_cast<int>(progress.size()) < stopAfter;
    }
};

// Keeps the surface, the pass and drawConic's result together, so a test can inspect all three
// after one draw.
struct Drawn {
    RecordingSurface surface{W, H};
    RecordingPass pass;
    // drawConic's return value, which is false once the pass has said stop.
    bool finished = false;
};

// The table is local, but everything the tests read afterwards is in the returned Drawn.
std::unique_ptr<Drawn> draw(const Conic& conic, int stopAfter = -1)
{
    auto d = std::make_unique<Drawn>();
    ItemTable table;
    addConic(table, conic);
    d->pass.stopAfter = stopAfter;
    // Pen 3 differs from the items' pen 2, so a later penWidth() == 3 shows that drawConic put
    // back the pen it found.
    d->surface.setPenWidth(3);
    d->finished = drawConic(d->surface, ConicItem(table, 1), ViewSettings{}, d->pass);
    return d;
}

// These invert the default view, and toY flips the sign because surface y grows downward. For
// example, sy = 3000 - 567 gives toY = 1.
double toX(double sx) { return (sx - W / 2) / U; }
double toY(double sy) { return (H / 2 - sy) / U; }

// A circle's centre marker (a one-pixel ring) and the foci (filled dots).
std::vector<SurfaceOp> markers(const RecordingSurface& s)
{
    // A circle's own outline uses its real radius, so only the marker ring and the focus dots
    // match these radius constants.
    std::vector<SurfaceOp> out;
    for (const SurfaceOp& op : s.ops)
        if ((op.kind == SurfaceOp::Kind::Circle && op.x2 == kMarkerRadius) ||
            (op.kind == SurfaceOp::Kind::Disc && op.x2 == kFocusRadius))
            out.push_back(op);
    return out;
}

// The markers, in any order, at the expected places.
void expectMarkersAt(const RecordingSurface& s, std::vector<SurfacePoint> expected)
{
    // Both lists are sorted by place so that found and expected markers pair up whatever order
    // they were drawn in.
    auto found = markers(s);
    ASSERT_EQ(found.size(), expected.size());
    const auto byPlace = [](double ax, double ay, double bx, double by) {
        // x values within 1e-6 of each other count as equal and fall back to y. Coincident foci
        // compare equal both ways, which the sort allows.
        return std::abs(ax - bx) > 1e-6 ? ax < bx : ay < by - 1e-6;
    };
    std::sort(found.begin(), found.end(),
              [&](const SurfaceOp& a, const SurfaceOp& b) { return byPlace(a.x1, a.y1, b.x1, b.y1); });
    std::sort(expected.begin(), expected.end(),
              [&](const SurfacePoint& a, const SurfacePoint& b) { return byPlace(a.x, a.y, b.x, b.y); });
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].x1, expected[i].x, 1e-6) << "marker " << i;
        EXPECT_NEAR(found[i].y1, expected[i].y, 1e-6) << "marker " << i;
        EXPECT_EQ(found[i].color, kRed);
        EXPECT_EQ(found[i].penWidth, 2);
    }
}

// Every line end of the branches lies on the curve within the rounding of
// the trace (a twip across, a thousandth of a unit along).
template <class Curve>
void expectOnCurve(const std::vector<SurfaceOp>& lines, Curve residual, double tolerance)
{
    // Without this check, an empty trace would pass every check below without testing anything.
    ASSERT_FALSE(lines.empty());
    for (const SurfaceOp& l : lines) {
        // Both ends are mapped back to coordinates before the residual is taken, so the tolerance
        // is in the residual's own units.
        EXPECT_LT(std::abs(residual(toX(l.x1), toY(l.y1))), tolerance) << l.x1 << "," << l.y1;
        EXPECT_LT(std::abs(residual(toX(l.x2), toY(l.y2))), tolerance) << l.x2 << "," << l.y2;
        EXPECT_EQ(l.color, kRed);
        EXPECT_EQ(l.penWidth, 2);
    }
}

// Neighbouring points of a traced curve lie at most `step` apart along either axis.
void expectStepsAtMost(const std::vector<SurfaceOp>& lines, double step)
{
    for (const SurfaceOp& l : lines) {
        // The 1e-9 slack absorbs floating-point rounding in the step.
        EXPECT_LE(std::abs(l.x2 - l.x1), step + 1e-9) << l.x1 << "," << l.y1;
        EXPECT_LE(std::abs(l.y2 - l.y1), step + 1e-9) << l.x1 << "," << l.y1;
    }
}

double minOf(const std::vector<SurfaceOp>& lines, double SurfaceOp::*a, double SurfaceOp::*b)
{
    // An empty list returns 1e300 unchanged; otherwise the first line replaces it.
    double m = 1e300;
    for (const auto& l : lines) m = std::min({m, l.*a, l.*b});
    return m;
}
double maxOf(const std::vector<SurfaceOp>& lines, double SurfaceOp::*a, double SurfaceOp::*b)
{
    double m = -1e300;
    for (const auto& l : lines) m = std::max({m, l.*a, l.*b});
    return m;
}

}  // namespace

TEST(drawConic, CircleAroundOneOneWithItsCentreMarker)
{
    // The circle is centred at (1, 1) with radius 1, which puts its centre 567 twips right of and
    // above the surface centre.
    auto d = draw({ItemKind::Circle, 1, 1, 1});
    const auto circles = d->surface.opsOf(SurfaceOp::Kind::Circle);
    // Two Circle ops are drawn: the outline with radius 567 comes first, followed by the centre
    // marker ring.
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_DOUBLE_EQ(circles[0].x1, W / 2 + 567);
    EXPECT_DOUBLE_EQ(circles[0].y1, H / 2 - 567);
    EXPECT_DOUBLE_EQ(circles[0].x2, 567);
    EXPECT_EQ(circles[0].color, kRed);
    EXPECT_EQ(circles[0].penWidth, 2);
    expectMarkersAt(d->surface, {{W / 2 + 567, H / 2 - 567}});
    // A circle is drawn as a single primitive, with no traced line segments.
    EXPECT_TRUE(d->surface.lines().empty());
    EXPECT_EQ(d->surface.penWidth(), 3) << "the pen width it found";
    EXPECT_TRUE(d->finished);
}

TEST(drawConic, EllipseWithEqualAxesIsACircleWithBothFociAtItsCentre)
{
    // The ellipse centre lands 567 twips below the surface centre, which is coordinate y = -1.
    // Both half axes are 2 units, or 1134 twips.
    auto d = draw({ItemKind::Ellipse, 2, 2, 0, 1, -1});
    const auto ellipses = d->surface.opsOf(SurfaceOp::Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_DOUBLE_EQ(ellipses[0].x1, W / 2 + 567);
    EXPECT_DOUBLE_EQ(ellipses[0].y1, H / 2 + 567);
    EXPECT_DOUBLE_EQ(ellipses[0].x2, 2 * 567);
    EXPECT_DOUBLE_EQ(ellipses[0].y2, 2 * 567);
    expectMarkersAt(d->surface, {{W / 2 + 567, H / 2 + 567}, {W / 2 + 567, H / 2 + 567}});
}

TEST(drawConic, EllipseFociLieOnTheLongerAxis)
{
    auto wide = draw({ItemKind::Ellipse, 5, 4});
    // With a = 5 and b = 4 the foci lie c = sqrt(25 - 16) = 3 units from the centre, on the x
    // axis; the tall ellipse swaps them onto the y axis.
    expectMarkersAt(wide->surface, {{W / 2 + 3 * U, H / 2}, {W / 2 - 3 * U, H / 2}});
    auto tall = draw({ItemKind::Ellipse, 4, 5});
    expectMarkersAt(tall->surface, {{W / 2, H / 2 + 3 * U}, {W / 2, H / 2 - 3 * U}});
}

TEST(drawConic, HyperbolaBranchesRunFromTheVerticesToTheEdges)
{
    auto d = draw({ItemKind::HyperbolaX, 1, 1});
    const auto lines = d->surface.lines();
    expectOnCurve(lines, [](double x, double y) { return std::abs(y) - std::sqrt(std::max(0.0, x * x - 1)); },
                  1e-9);
    // The branches start at the vertices, 567 twips from the centre, and
    // leave through the top and bottom, where they are cut at the margin:
    // |y| = (3000 + 60) / 567, x = sqrt(1 + y^2).
    EXPECT_DOUBLE_EQ(lines.front().x1, W / 2 - 567);
    EXPECT_DOUBLE_EQ(lines.front().y1, H / 2);
    // leaveY is 3060 / 567, about 5.397, and leaveX = sqrt(1 + 29.13) × 567, about 3112 twips, so
    // the branches reach from about 1388 to 7612 in x.
    const double leaveY = (H / 2 + kMargin) / U, leaveX = std::sqrt(1 + leaveY * leaveY) * U;
    EXPECT_NEAR(minOf(lines, &SurfaceOp::x1, &SurfaceOp::x2), W / 2 - leaveX, 1e-6);
    EXPECT_NEAR(maxOf(lines, &SurfaceOp::x1, &SurfaceOp::x2), W / 2 + leaveX, 1e-6);
    EXPECT_DOUBLE_EQ(minOf(lines, &SurfaceOp::y1, &SurfaceOp::y2), -kMargin);
    EXPECT_DOUBLE_EQ(maxOf(lines, &SurfaceOp::y1, &SurfaceOp::y2), H + kMargin);
    // Nothing between the branches.
    for (const auto& l : lines) EXPECT_GE(std::abs(l.x1 - W / 2), 566.9);
    expectStepsAtMost(lines, kBranchStep);
    // The foci lie at c = sqrt(a² + b²) = sqrt 2 units, about 802 twips either side of the centre.
    const double c = std::sqrt(2.0) * U;
    expectMarkersAt(d->surface, {{W / 2 + c, H / 2}, {W / 2 - c, H / 2}});
    EXPECT_EQ(d->surface.penWidth(), 3) << "the pen width it found";
}

TEST(drawConic, HyperbolaProgressRisesToOneOncePerLine)
{
    auto d = draw({ItemKind::HyperbolaX, 1, 1});
    const auto& p = d->pass.progress;
    // Equal steps of 1/n mean the k-th call reports k/n, with one keepGoing call for each drawn
    // line.
    ASSERT_GT(p.size(), 100u);
    EXPECT_EQ(p.size(), d->surface.lines().size());
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_NEAR(p[i] - p[i - 1], 1.0 / static_cast<double>(p.size()), 1e-12);
    EXPECT_DOUBLE_EQ(p.back(), 1.0);
}

TEST(drawConic, HyperbolaAsymptotesAreTheDiagonalsThroughTheCentre)
{
    // The two rows differ only in the last field; the asymptote lines are drawn after the branch
    // lines, so the extra lines beyond the plain count are the asymptotes.
    auto plain = draw({ItemKind::HyperbolaX, 1, 1, 0, 0, 0, 0});
    auto guided = draw({ItemKind::HyperbolaX, 1, 1, 0, 0, 0, 1});
    const auto all = guided->surface.lines();
    const std::size_t branchLines = plain->surface.lines().size();
    ASSERT_GT(all.size(), branchLines);
    const std::vector<SurfaceOp> asymptotes(all.begin() + static_cast<long>(branchLines), all.end());
    for (const auto& l : asymptotes) {
        EXPECT_EQ(l.color, kRed);
        // Both ends on y = x or both on y = -x (rows rounded to whole twips).
        const bool rising = std::abs(toY(l.y1) - toX(l.x1)) < 0.01 && std::abs(toY(l.y2) - toX(l.x2)) < 0.01;
        const bool falling = std::abs(toY(l.y1) + toX(l.x1)) < 0.01 && std::abs(toY(l.y2) + toX(l.x2)) < 0.01;
        EXPECT_TRUE(rising || falling) << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
    }
    // On a 9000 x 6000 surface the diagonals leave through the top and bottom edges at 1500 and 7500.
    EXPECT_LE(minOf(asymptotes, &SurfaceOp::x1, &SurfaceOp::x2), 1500 + 60);
    EXPECT_GE(maxOf(asymptotes, &SurfaceOp::x1, &SurfaceOp::x2), 7500 - 60);
    EXPECT_LE(minOf(asymptotes, &SurfaceOp::y1, &SurfaceOp::y2), 60);
    EXPECT_GE(maxOf(asymptotes, &SurfaceOp::y1, &SurfaceOp::y2), H - 60);
}

TEST(drawConic, VerticalHyperbolaOpensUpAndDown)
{
    auto d = draw({ItemKind::HyperbolaY, 1, 2, 0, 0, 0, 0});
    const auto lines = d->surface.lines();
    // y^2 - x^2/4 = 1
    expectOnCurve(lines, [](double x, double y) { return std::abs(x) - 2 * std::sqrt(std::max(0.0, y * y - 1)); },
                  0.02);
    EXPECT_DOUBLE_EQ(lines.front().y1, H / 2 - 567);
    // Wider than tall: the branches leave through the sides.
    EXPECT_DOUBLE_EQ(minOf(lines, &SurfaceOp::x1, &SurfaceOp::x2), -kMargin);
    EXPECT_DOUBLE_EQ(maxOf(lines, &SurfaceOp::x1, &SurfaceOp::x2), W + kMargin);
    // leaveX is 4560 / 567, about 8.04, and leaveY = sqrt(1 + 16.17) × 567, about 2350 twips, so
    // the branches stay inside the 6000-twip height.
    const double leaveX = (W / 2 + kMargin) / U, leaveY = std::sqrt(1 + leaveX * leaveX / 4) * U;
    EXPECT_NEAR(minOf(lines, &SurfaceOp::y1, &SurfaceOp::y2), H / 2 - leaveY, 1e-6);
    EXPECT_NEAR(maxOf(lines, &SurfaceOp::y1, &SurfaceOp::y2), H / 2 + leaveY, 1e-6);
    expectStepsAtMost(lines, kBranchStep);
    // The foci of y² - x²/4 = 1 lie at sqrt(1 + 4) = sqrt 5 units on the y axis.
    const double c = std::sqrt(5.0) * U;
    expectMarkersAt(d->surface, {{W / 2, H / 2 - c}, {W / 2, H / 2 + c}});
}

TEST(drawConic, StoppedHyperbolaDrawsNothingMore)
{
    // The pass answers false on its fifth call, so drawing stops after the fifth line and before
    // any markers.
    auto d = draw({ItemKind::HyperbolaX, 1, 1, 0, 0, 0, 1}, 5);
    EXPECT_FALSE(d->finished);
    EXPECT_EQ(d->pass.progress.size(), 5u);
    EXPECT_EQ(d->surface.lines().size(), 5u);  // one question after every line
    EXPECT_TRUE(markers(d->surface).empty());
    EXPECT_EQ(d->surface.penWidth(), 3) << "the pen width it found";
}

// Each case draws y² = 2px (ParabolaX) or x² = 2py (ParabolaY), with its vertex at the origin.
struct ParabolaCase {
    const char* name;
    ItemKind kind;
    double p;
    // The directrix: a vertical line at this x (kind 15) or a horizontal one at this y (kind 16).
    double directrix;
    SurfacePoint focus;
};

class DrawParabola : public ::testing::TestWithParam<ParabolaCase> {};

TEST_P(DrawParabola, TracedFromTheVertexToTheEdgeWithDirectrixAndFocus)
{
    const ParabolaCase& c = GetParam();
    // The last field set to 1 adds the dashed directrix.
    auto d = draw({c.kind, 0, 0, c.p, 0, 0, 1});
    auto lines = d->surface.lines();
    // The lines after the branch are the dashes of the directrix.
    const std::size_t branchLines = draw({c.kind, 0, 0, c.p, 0, 0, 0})->surface.lines().size();
    ASSERT_GE(lines.size(), branchLines + 10);
    const std::vector<SurfaceOp> directrix(lines.begin() + static_cast<long>(branchLines), lines.end());
    lines.resize(branchLines);
    const bool alongX = c.kind == ItemKind::ParabolaX;
    // For RightP1 the directrix at x = -0.5 lies at 4500 - 283.5 = 4216.5 twips.
    const double at = alongX ? W / 2 + c.directrix * U : H / 2 - c.directrix * U;
    const double length = alongX ? H : W;
    double covered = 0;
    for (const SurfaceOp& dash : directrix) {
        EXPECT_DOUBLE_EQ(alongX ? dash.x1 : dash.y1, at);
        EXPECT_DOUBLE_EQ(alongX ? dash.x2 : dash.y2, at);
        const double along = alongX ? dash.y2 - dash.y1 : dash.x2 - dash.x1;
        EXPECT_GT(along, 0);
        EXPECT_LE(along, kDashLength + 1e-9);
        EXPECT_EQ(dash.color, kRed);
        covered += along;
    }
    // The first dash starts at the surface edge, at top or left.
    EXPECT_DOUBLE_EQ(alongX ? directrix.front().y1 : directrix.front().x1, 0);
    // Dashes and gaps alternate across the whole surface.
    EXPECT_NEAR(covered / length, kDashLength / (kDashLength + kDashGap), 0.03);
    if (alongX) expectOnCurve(lines, [p = c.p](double x, double y) { return y * y - 2 * p * x; }, 0.05);
    else expectOnCurve(lines, [p = c.p](double x, double y) { return x * x - 2 * p * y; }, 0.05);
    // The first lines leave the vertex; the trace reaches the edge the parabola opens to.
    EXPECT_DOUBLE_EQ(lines.front().x1, W / 2);
    EXPECT_DOUBLE_EQ(lines.front().y1, H / 2);
    if (alongX && c.p > 0) {
        EXPECT_GE(minOf(lines, &SurfaceOp::x1, &SurfaceOp::x2), W / 2);
        EXPECT_GE(maxOf(lines, &SurfaceOp::x1, &SurfaceOp::x2), W - 60);
    } else if (alongX) {
        EXPECT_LE(maxOf(lines, &SurfaceOp::x1, &SurfaceOp::x2), W / 2);
        EXPECT_LE(minOf(lines, &SurfaceOp::x1, &SurfaceOp::x2), 60);
    } else if (c.p > 0) {
        EXPECT_LE(maxOf(lines, &SurfaceOp::y1, &SurfaceOp::y2), H / 2);
        EXPECT_LE(minOf(lines, &SurfaceOp::y1, &SurfaceOp::y2), 60);
    } else {
        EXPECT_GE(minOf(lines, &SurfaceOp::y1, &SurfaceOp::y2), H / 2);
        EXPECT_GE(maxOf(lines, &SurfaceOp::y1, &SurfaceOp::y2), H - 60);
    }
    expectMarkersAt(d->surface, {{W / 2 + c.focus.x * U, H / 2 - c.focus.y * U}});
}

// In every case the focus and the directrix lie p/2 on opposite sides of the vertex, mirrored when
// p is negative.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DrawParabola,
    ::testing::Values(ParabolaCase{"RightP1", ItemKind::ParabolaX, 1, -0.5, {0.5, 0}},
                      ParabolaCase{"LeftPMinus1", ItemKind::ParabolaX, -1, 0.5, {-0.5, 0}},
                      ParabolaCase{"UpP1", ItemKind::ParabolaY, 1, -0.5, {0, 0.5}},
                      ParabolaCase{"DownPMinus1", ItemKind::ParabolaY, -1, 0.5, {0, -0.5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(drawConic, ParabolaWithoutDirectrixDrawsOnlyItsBranches)
{
    auto d = draw({ItemKind::ParabolaX, 0, 0, 1, 0, 0, 0});
    // This condition matches a single undashed line across the full height at one x, which is the
    // shape a directrix would have.
    for (const auto& l : d->surface.lines()) EXPECT_FALSE(l.x1 == l.x2 && l.y1 == 0 && l.y2 == H);
}

TEST(drawConic, NegativeSemiAxesAndRadiiCountByTheirSize)
{
    // A document may hold negative numbers: each figure draws exactly as with
    // their absolute values (no extra segment along a hyperbola's axis, the
    // foci of an ellipse on its longer axis, away from the centre).
    const std::pair<Conic, Conic> cases[] = {
        {{ItemKind::HyperbolaX, -1, 1, 0, 0.5, 0, 1}, {ItemKind::HyperbolaX, 1, 1, 0, 0.5, 0, 1}},
        {{ItemKind::HyperbolaX, 2, -1, 0, 0, 1, 1}, {ItemKind::HyperbolaX, 2, 1, 0, 0, 1, 1}},
        {{ItemKind::HyperbolaY, -1, -2, 0, 0, 0, 1}, {ItemKind::HyperbolaY, 1, 2, 0, 0, 0, 1}},
        {{ItemKind::Ellipse, -3, 2, 0, 1, 0}, {ItemKind::Ellipse, 3, 2, 0, 1, 0}},
        {{ItemKind::Ellipse, 2, -3}, {ItemKind::Ellipse, 2, 3}},
        {{ItemKind::Circle, 1, 1, -2}, {ItemKind::Circle, 1, 1, 2}},
    };
    // Each negative case must reproduce the positive case's ops exactly, compared with bit-for-bit
    // equality.
    for (const auto& [negative, positive] : cases) {
        const auto n = draw(negative), p = draw(positive);
        const auto& got = n->surface.ops;
        const auto& want = p->surface.ops;
        ASSERT_EQ(got.size(), want.size()) << "kind " << negative.kind << " a " << negative.a << " b " << negative.b;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, want[i].kind);
            EXPECT_EQ(got[i].x1, want[i].x1);
            EXPECT_EQ(got[i].y1, want[i].y1);
            EXPECT_EQ(got[i].x2, want[i].x2);
            EXPECT_EQ(got[i].y2, want[i].y2);
        }
    }
    // The ellipse with a = -3, b = 2: foci at +-sqrt 5 on the x axis.
    auto e = draw({ItemKind::Ellipse, -3, 2});
    const double c = std::sqrt(5.0) * U;
    expectMarkersAt(e->surface, {{W / 2 + c, H / 2}, {W / 2 - c, H / 2}});
    // The hyperbola with a = -1: nothing between its vertices.
    auto h = draw({ItemKind::HyperbolaX, -1, 1});
    for (const auto& l : h->surface.lines()) {
        EXPECT_GE(std::abs(l.x1 - W / 2), 566.9);
        EXPECT_GE(std::abs(l.x2 - W / 2), 566.9);
    }
}

TEST(drawConic, UnknownKindDrawsNothing)
{
    // Kind 7 is none of the conic kinds drawn here, so nothing is recorded and the pen stays as it
    // was found.
    auto d = draw({static_cast<ItemKind>(7), 1, 1, 1});
    EXPECT_TRUE(d->surface.ops.empty());
    EXPECT_EQ(d->surface.penWidth(), 3) << "the pen width it found";
}

TEST(drawPolyline, ThreeVerticesTwoSegments)
{
    ItemTable table;
    // The vertices lie at (0, 0), (1, 1) and (2, 0), drawn in blue with pen width 3.
    addPolyline(table, {{0, 0}, {1, 1}, {2, 0}}, rgb(0, 0, 255), 3);
    RecordingSurface s(W, H);
    drawPolyline(s, PolylineItem(table, 1), ViewSettings{});
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x1, W / 2);
    EXPECT_EQ(lines[0].y1, H / 2);
    EXPECT_EQ(lines[0].x2, W / 2 + U);
    EXPECT_EQ(lines[0].y2, H / 2 - U);
    EXPECT_EQ(lines[1].x1, W / 2 + U);
    EXPECT_EQ(lines[1].x2, W / 2 + 2 * U);
    EXPECT_EQ(lines[1].y2, H / 2);
    for (const auto& l : lines) {
        EXPECT_EQ(l.penWidth, 3);
        EXPECT_EQ(l.color, rgb(0, 0, 255));
    }
    // The width 3 travels with each line op, while the surface's own pen reads 1 afterwards.
    EXPECT_EQ(s.penWidth(), 1);
}

TEST(drawPolyline, AnEmptyFieldEndsTheVertexList)
{
    ItemTable table;
    // Two vertices written over four: an empty text where vertex 3 had its x.
    RowValues row = polylineRow(table, {{0, 0}, {1, 1}, {2, 0}, {3, 3}});
    writeVertices(row, {{0, 0}, {1, 1}});
    appendRow(table, row);
    RecordingSurface s(W, H);
    drawPolyline(s, PolylineItem(table, 1), ViewSettings{});
    // Vertices 3 and 4 are cut off by the empty field, so only one segment, between the first two
    // vertices, remains.
    EXPECT_EQ(s.lines().size(), 1u);
}
