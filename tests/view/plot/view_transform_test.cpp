/*
 * Checks the mapping between coordinates and surface positions: the origin sits at the surface
 * centre unless shifted, one coordinate unit spans the grid step times 567 surface units, y is
 * flipped, and toCoordinates undoes toSurface. ViewTransform::of reads the size from a surface and
 * the step from the settings' text.
 */
#include "view/plot/view_transform.h"

#include <gtest/gtest.h>

#include "view/surface/recording_surface.h"

using namespace zel;

TEST(ViewTransform, OriginIsTheSurfaceCentreAndTheUnitFollowsTheGridStep)
{
    const ViewTransform t(6001, 4000, 0.5);
    EXPECT_EQ(t.unit(), 283.5);
    EXPECT_EQ(t.toSurface(0, 0), (SurfacePoint{3000.5, 2000}));
    // y grows upwards on the coordinates, downwards on the surface.
    EXPECT_EQ(t.toSurface(2, 1), (SurfacePoint{3000.5 + 567, 2000 - 283.5}));
    // For (-1, -3): x = 3000.5 - 283.5, and y = 2000 + 3 * 283.5 = 2000 + 850.5, below the centre.
    EXPECT_EQ(t.toSurface(-1, -3), (SurfacePoint{3000.5 - 283.5, 2000 + 850.5}));
}

TEST(ViewTransform, ToCoordinatesInvertsToSurface)
{
    struct Case {
        double w, h, step, x, y;
    };
    const Case cases[] = {
        {6000, 4000, 1, 0, 0},      {6000, 4000, 1, 2.5, -1},    {6001, 3999, 0.5, -3, 7.25},
        {11900, 8000, 5, 1.1, 0.3}, {300, 200, 2.5, -0.01, 100},
    };
    for (const Case& c : cases) {
        const ViewTransform t(c.w, c.h, c.step);
        const SurfacePoint p = t.toSurface(c.x, c.y);
        const CoordinatePoint back = t.toCoordinates(p.x, p.y);
        EXPECT_NEAR(back.x, c.x, 1e-12) << c.w << "x" << c.h << " step " << c.step;
        EXPECT_NEAR(back.y, c.y, 1e-12) << c.w << "x" << c.h << " step " << c.step;
    }
}

TEST(ViewTransform, ReadsTheSurfaceSizeAndTheGridStepText)
{
    RecordingSurface surface(11900, 8000);
    ViewSettings settings;
    settings.GridStep = settings.XyStep = "2.5";
    const ViewTransform t = ViewTransform::of(surface, settings);
    EXPECT_EQ(t.width(), 11900);
    EXPECT_EQ(t.height(), 8000);
    EXPECT_EQ(t.unit(), 2.5 * 567);
    // The centre is (5950, 4000) and the unit 1417.5, so this point is one unit right and two
    // units (2835) down, which is y = -2.
    EXPECT_EQ(t.toCoordinates(5950 + 1417.5, 4000 + 2835), (CoordinatePoint{1, -2}));
}
