// Area items shaded on the recording surface between the graph and the
// axis (or a second graph) from a to b.
#include "view/plot/area_plot.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/drawing.h"
#include "view/plot/view_transform.h"

#include <gtest/gtest.h>

#include "area_fixture.h"

#include "document/area_row.h"
#include "view/surface/recording_surface.h"

#include <cmath>
#include <string>
#include <vector>

using namespace zel;

namespace {

const Rgb kColour = zel::testing::kAreaColour;
using zel::testing::squareFrom0To2;
using zel::testing::tableWith;

struct Region {
    AreaFields fields;
    std::vector<std::pair<double, std::pair<double, double>>> spans;  // at x: the shaded y from..to
    std::size_t polygons;
};


// The shaded polygons follow the upper and lower edges at every x between
// a and b, and stop where a function has no value.
TEST(AreaShading, FollowsTheGraphsFromAToB)
{
    AreaFields between = squareFrom0To2();
    between.second = "xx";
    between.secondDisplay = "x";
    between.from = -1;
    between.to = 1;
    AreaFields gap = squareFrom0To2();
    gap.first = "1/xx";
    gap.firstDisplay = "1/x";
    gap.from = -2;
    gap.to = 3;
    AreaFields reversed = squareFrom0To2();
    reversed.from = 2;
    reversed.to = 0;
    const Region cases[] = {
        {squareFrom0To2(), {{1, {0, 1}}, {0.5, {0, 0.25}}, {1.9, {0, 3.61}}}, 1},
        {reversed, {{1, {0, 1}}}, 1},
        {between, {{-0.5, {-0.5, 0.25}}, {0.5, {0.25, 0.5}}}, 1},
        {gap, {{1, {0, 1}}, {-1, {-1, 0}}}, 2},
    };
    for (const Region& c : cases) {
        SCOPED_TRACE(c.fields.firstDisplay + " from " + std::to_string(c.fields.from));
        const ItemTable t = tableWith(c.fields);
        RecordingSurface surface(9000, 6000);
        const ViewSettings settings;
        UninterruptedPass pass;
        ASSERT_TRUE(drawArea(surface, AreaItem(t, 1), settings, pass));
        const std::vector<SurfaceOp> polygons = surface.opsOf(SurfaceOp::Kind::Polygon);
        ASSERT_EQ(polygons.size(), c.polygons);
        EXPECT_TRUE(surface.lines().empty());
        const ViewTransform view = ViewTransform::of(surface, settings);
        double leftmost = INFINITY, rightmost = -INFINITY;
        for (const SurfaceOp& p : polygons) {
            EXPECT_EQ(p.color, kColour);
            EXPECT_DOUBLE_EQ(p.opacity, kAreaOpacity);
            for (const SurfacePoint& q : p.points) {
                leftmost = std::min(leftmost, q.x);
                rightmost = std::max(rightmost, q.x);
                EXPECT_GE(q.y, -CurveSampler::kMargin);
                EXPECT_LE(q.y, 6000 + CurveSampler::kMargin);
            }
        }
        EXPECT_NEAR(leftmost, view.toSurface(std::min(c.fields.from, c.fields.to), 0).x, 1e-6);
        EXPECT_NEAR(rightmost, view.toSurface(std::max(c.fields.from, c.fields.to), 0).x, 1e-6);
        // At each x checked, the polygon's points there span the region.
        for (const auto& [x, span] : c.spans) {
            const double sx = view.toSurface(x, 0).x;
            double lowest = INFINITY, highest = -INFINITY;
            for (const SurfaceOp& p : polygons)
                for (const SurfacePoint& q : p.points)
                    if (std::abs(q.x - sx) < 8) lowest = std::min(lowest, q.y), highest = std::max(highest, q.y);
            EXPECT_NEAR(highest, view.toSurface(0, span.first).y, 20) << "x = " << x;
            EXPECT_NEAR(lowest, view.toSurface(0, span.second).y, 20) << "x = " << x;
        }
    }
}

// Through the drawing's dispatch: an area row is shaded, a hidden one is not.
TEST(AreaShading, DrawnAsAnItem)
{
    ItemTable t = tableWith(squareFrom0To2());
    RecordingSurface surface(9000, 6000);
    UninterruptedPass pass;
    ASSERT_TRUE(drawVisibleItems(surface, t, ViewSettings{}, pass));
    EXPECT_EQ(surface.opsOf(SurfaceOp::Kind::Polygon).size(), 1u);
    t.setHidden(1, true);
    surface.forget();
    ASSERT_TRUE(drawVisibleItems(surface, t, ViewSettings{}, pass));
    EXPECT_TRUE(surface.opsOf(SurfaceOp::Kind::Polygon).empty());
}

}  // namespace
