// A piecewise function drawn on the recording surface as a textbook draws
// it: no segment spans a jump, and each piece's end carries a filled dot
// where the end belongs to the piece and an open one where it does not.
#include "view/plot/function_plot.h"
#include "view/plot/piece_marks.h"
#include "view/plot/view_transform.h"

#include <gtest/gtest.h>

#include "document/function_row.h"
#include "view/surface/recording_surface.h"

#include <cmath>
#include <string>
#include <vector>

using namespace zel;

namespace {

const Rgb kPieceColour = rgb(200, 10, 30);
const Rgb kBack = rgb(255, 255, 255);

struct Dot {
    double x, y;
    bool filled;
};

struct Case {
    const char* expression;
    std::vector<Dot> dots;  // in increasing x
    double jumpX = NAN;     // a jump no segment may span
};

class PiecewisePlot : public ::testing::TestWithParam<Case> {};

TEST_P(PiecewisePlot, DotsAtTheEndsAndNoSegmentAcrossAJump)
{
    const Case& c = GetParam();
    ItemTable table;
    parseFunction(table, 1, 0, static_cast<float>(kPieceColour), 2, "----", "----", "", "", 0, c.expression);
    ASSERT_EQ(table.used(1), 1) << c.expression;
    RecordingSurface surface(9000, 6000);
    const ViewSettings settings;
    UninterruptedPass pass;
    ASSERT_TRUE(drawGeneral(surface, FunctionItem(table, 1), settings, pass));
    const ViewTransform t = ViewTransform::of(surface, settings);
    const double radius = pieceDotRadius(2);

    // Every dot is a disc (filled in the item's colour or the background)
    // under a ring in the item's colour.
    const std::vector<SurfaceOp> discs = surface.opsOf(SurfaceOp::Kind::Polygon);
    const std::vector<SurfaceOp> rings = surface.opsOf(SurfaceOp::Kind::Circle);
    ASSERT_EQ(discs.size(), c.dots.size());
    ASSERT_EQ(rings.size(), c.dots.size());
    for (std::size_t i = 0; i < c.dots.size(); ++i) {
        SCOPED_TRACE("dot " + std::to_string(i));
        const SurfacePoint at = t.toSurface(c.dots[i].x, c.dots[i].y);
        EXPECT_NEAR(rings[i].x1, at.x, 1e-6);
        EXPECT_NEAR(rings[i].y1, at.y, 1e-6);
        EXPECT_DOUBLE_EQ(rings[i].x2, radius);
        EXPECT_EQ(rings[i].color, kPieceColour);
        EXPECT_EQ(discs[i].color, c.dots[i].filled ? kPieceColour : kBack);
        double cx = 0, cy = 0;
        for (const SurfacePoint& p : discs[i].points) cx += p.x, cy += p.y;
        EXPECT_NEAR(cx / static_cast<double>(discs[i].points.size()), at.x, 1e-6);
        EXPECT_NEAR(cy / static_cast<double>(discs[i].points.size()), at.y, 1e-6);
        // The curve runs up to the dot: a segment ends within a pixel of it.
        double nearest = INFINITY;
        for (const SurfaceOp& l : surface.lines())
            for (const SurfacePoint& e : {SurfacePoint{l.x1, l.y1}, SurfacePoint{l.x2, l.y2}})
                nearest = std::min(nearest, std::hypot(e.x - at.x, e.y - at.y));
        EXPECT_LT(nearest, kTwipsPerPixel);
    }
    // The dots come after the curve, so the curve does not cover them.
    ASSERT_FALSE(surface.ops.empty());
    if (!c.dots.empty()) {
        EXPECT_EQ(surface.ops.back().kind, SurfaceOp::Kind::Circle);
    }

    if (!std::isnan(c.jumpX)) {
        const double column = t.toSurface(c.jumpX, 0).x;
        for (const SurfaceOp& l : surface.lines()) {
            if (std::min(l.x1, l.x2) <= column + kTwipsPerPixel && std::max(l.x1, l.x2) >= column - kTwipsPerPixel) {
                EXPECT_LT(std::abs(l.y2 - l.y1), 2 * kTwipsPerPixel)
                    << "segment (" << l.x1 << ", " << l.y1 << ") - (" << l.x2 << ", " << l.y2 << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PiecewisePlot,
    ::testing::Values(
        // A jump at 0 that belongs to the right piece.
        Case{"{x^2, x<0; x+1, x>=0}", {{0, 0, false}, {0, 1, true}}, 0},
        // One that belongs to the left piece.
        Case{"{x+1, x<=1; 1, x>1}", {{1, 2, true}, {1, 1, false}}, 1},
        // Joined pieces: nothing marked.
        Case{"{x, x<1; 2-x, x>=1}", {}},
        // A piece alone: closed at its left end, open at its right.
        Case{"{x, 0<=x<2}", {{0, 0, true}, {2, 2, false}}},
        // A point that belongs to no piece: both ends open, one dot where
        // they meet.
        Case{"{1, x<0; -1, x>0}", {{0, 1, false}, {0, -1, false}}, 0},
        Case{"{2, x<1; x+1, x>1}", {{1, 2, false}}},
        // A boundary at pi, as the condition's constant.
        Case{"{sinx, x<pi; 1, x>=pi}", {{M_PI, std::sin(M_PI), false}, {M_PI, 1, true}}, M_PI}));

}  // namespace
