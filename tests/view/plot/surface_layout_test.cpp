#include "view/plot/surface_layout.h"

#include <gtest/gtest.h>

using namespace zel;

TEST(SurfaceLayout, SurfaceCoversTheClientAreaAndACollapsedDimensionKeepsItsSize)
{
    struct Case {
        double clientWidth, clientHeight;
        SurfaceSize previous, expected;
    };
    const SurfaceSize prev{4321, 1234};
    const Case cases[] = {
        {12000, 9000, prev, {12000, 9000}},
        {12000.5, 9000.25, prev, {12000.5, 9000.25}},
        {15, 15, prev, {15, 15}},          // one pixel
        {0, 0, prev, prev},                // collapsed: keep both
        {0, 5000, prev, {4321, 5000}},     // only the width keeps its value
        {5000, 0, prev, {5000, 1234}},     // only the height keeps its value
        {-15, -15, prev, prev},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layoutSurface(c.clientWidth, c.clientHeight, c.previous), c.expected)
            << "client " << c.clientWidth << " x " << c.clientHeight;
}
