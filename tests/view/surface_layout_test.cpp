#include "view/surface_layout.h"

#include <gtest/gtest.h>

using namespace zel;

TEST(SurfaceLayout, SurfaceIsTheWindowLessItsMarginsAndSmallWindowsKeepThePreviousSize)
{
    struct Case {
        double outerWidth, outerHeight;
        SurfaceSize previous, expected;
    };
    const SurfaceSize prev{4321, 1234};
    const Case cases[] = {
        {12000, 9000, prev, {11900, 8000}},
        {12000.5, 9000.25, prev, {11900.5, 8000.25}},
        {100, 1000, prev, {0, 0}},          // exactly the margins
        {99.9, 999.9, prev, prev},          // both too small: keep both
        {99, 5000, prev, {4321, 4000}},     // only the width keeps its value
        {5000, 999, prev, {4900, 1234}},    // only the height keeps its value
        {0, 0, {0, 0}, {0, 0}},
        {-15, -15, prev, prev},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layoutSurface(c.outerWidth, c.outerHeight, c.previous), c.expected)
            << "outer " << c.outerWidth << " x " << c.outerHeight;
}
