/*
 * Tests ImageMapping::between, which turns a change of view into one scale and a pixel shift. A
 * pixel of the old picture, multiplied by scale and moved by dx and dy, must land where the new
 * view puts the same coordinate point.
 */
#include "view/plot/image_mapping.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {

struct MappingCase {
    const char* what;
    ViewTransform before;
    ViewTransform after;
};

}  // namespace

TEST(ImageMapping, EveryCoordinatePointLandsWhereTheNewViewDrawsIt)
{
    const MappingCase cases[] = {
        {"unchanged", {6000, 4500, 1}, {6000, 4500, 1}},
        {"moved", {6000, 4500, 1}, {6000, 4500, 1, 450, -300}},
        {"zoomed in about the centre", {6000, 4500, 1}, {6000, 4500, 1.25}},
        {"zoomed out about a point, already moved", {6000, 4500, 2, 120, 75}, {6000, 4500, 1.5, -330, 12}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageMapping m = ImageMapping::between(c.before, c.after);
        for (const CoordinatePoint p : {CoordinatePoint{0, 0}, {1.5, -2}, {-3, 0.25}}) {
            const SurfacePoint was = c.before.toSurface(p.x, p.y);
            const SurfacePoint is = c.after.toSurface(p.x, p.y);
            EXPECT_NEAR(was.x / kTwipsPerPixel * m.scale + m.dx, is.x / kTwipsPerPixel, 1e-9);
            EXPECT_NEAR(was.y / kTwipsPerPixel * m.scale + m.dy, is.y / kTwipsPerPixel, 1e-9);
        }
    }
}

TEST(ImageMapping, AMoveOnlyShiftsAndAZoomAboutTheCentreOnlyScales)
{
    const ImageMapping moved = ImageMapping::between({6000, 4500, 1}, {6000, 4500, 1, 450, -300});
    EXPECT_EQ(moved.scale, 1);
    EXPECT_DOUBLE_EQ(moved.dx, 450 / kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(moved.dy, -300 / kTwipsPerPixel);
    // Worked example: the centre of a view 6000 twips wide sits at 3000. Doubling sends it to
    // 6000, so a shift of -3000 twips brings it back, and likewise -2250 for the height of 4500.
    const ImageMapping zoomed = ImageMapping::between({6000, 4500, 1}, {6000, 4500, 2});
    EXPECT_EQ(zoomed.scale, 2);
    EXPECT_DOUBLE_EQ(zoomed.dx, -3000 / kTwipsPerPixel);  // the centre stays put
    EXPECT_DOUBLE_EQ(zoomed.dy, -2250 / kTwipsPerPixel);
}
