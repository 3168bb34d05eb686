/*
 * Checks the origin shift and the zoom of the view transform. A shift in surface units moves only
 * the origin off the centre. shiftZoomedAbout gives the shift that keeps the coordinates under a
 * given surface point unchanged at the new grid step. Each case builds the zoomed transform from
 * that shift and compares the coordinates under the pointer before and after.
 */
#include "view/plot/view_transform.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {

void expectSamePoint(CoordinatePoint a, CoordinatePoint b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
}

}  // namespace

TEST(ViewZoom, AShiftMovesTheOriginAndNothingElse)
{
    const ViewTransform centred(6000, 4500, 1);
    const ViewTransform moved(6000, 4500, 1, 567, -1134);
    EXPECT_EQ(centred.originX(), 3000);
    EXPECT_EQ(moved.originX(), 3567);
    EXPECT_EQ(moved.originY(), 2250 - 1134);
    EXPECT_EQ(moved.toSurface(0, 0), (SurfacePoint{3567, 1116}));
    // With unit 567 and origin (3567, 1116): x = (3000 - 3567) / 567 = -1 and y = (1116 - 2250) /
    // 567 = -2, counted upwards.
    expectSamePoint(moved.toCoordinates(3000, 2250), {-1, -2});
    EXPECT_EQ(moved.unit(), centred.unit());

    // Settings without a shift give the transform of a centred origin.
    ViewSettings settings;
    settings.GridStep = "2";
    const ViewTransform fromSettings(6000, 4500, settings.gridStep(), settings.OriginShiftX, settings.OriginShiftY);
    EXPECT_EQ(fromSettings.toSurface(1, 1), ViewTransform(6000, 4500, 2).toSurface(1, 1));
}

TEST(ViewZoom, ThePointUnderThePointerStaysWhereItIs)
{
    struct Case {
        double shiftX, shiftY, from, to;
        SurfacePoint pointer;
    };
    for (const Case& c : {Case{0, 0, 1, 1.5, {4500, 1000}}, Case{0, 0, 1.5, 1, {4500, 1000}},
                          Case{-800, 300, 0.5, 5, {10, 4400}}, Case{2000, -2000, 5, 4.5, {3000, 2250}},
                          Case{0, 0, 2, 2.5, {3000, 2250}}}) {
        const ViewTransform before(6000, 4500, c.from, c.shiftX, c.shiftY);
        // The returned shift replaces the old one rather than adding to it; the cases cover a
        // shifted start, a zoom out and a pointer at the centre.
        const SurfacePoint shift = before.shiftZoomedAbout(c.pointer, c.to);
        const ViewTransform after(6000, 4500, c.to, shift.x, shift.y);
        expectSamePoint(after.toCoordinates(c.pointer.x, c.pointer.y),
                        before.toCoordinates(c.pointer.x, c.pointer.y));
        EXPECT_DOUBLE_EQ(after.unit(), c.to * 567);
    }
    // About the centre of a centred view the origin stays at the centre.
    const SurfacePoint none = ViewTransform(6000, 4500, 1).shiftZoomedAbout({3000, 2250}, 3);
    EXPECT_EQ(none, (SurfacePoint{0, 0}));
}
