/*
 * Checks that pointerReadout turns a pointer position in twips into the coordinate text, measured
 * from the surface centre with y growing upwards. Each value is cut to two decimals towards minus
 * infinity, so a tiny negative offset reads -0.01. readoutPoint is checked on its own for surfaces
 * of odd size.
 */
#include "view/pointer_readout.h"

#include <gtest/gtest.h>

#include "param_name.h"

using namespace zel;

namespace {

struct ReadoutCase {
    double dx;  // twips right of the surface centre
    double dy;  // twips above it
    double gridStep;
    const char* text;
};

class PointerReadout : public ::testing::TestWithParam<ReadoutCase> {};

}  // namespace

TEST_P(PointerReadout, CutsToTwoDecimalsTowardsMinusInfinity)
{
    const ReadoutCase c = GetParam();
    // Surface y grows downwards, hence H/2 - dy. A case reads 567 × gridStep twips as one unit:
    // 1417 / 567 ≈ 2.499 is cut to 2.49, and 283.5 / 850.5 ≈ 0.333 is cut to 0.33.
    const double W = 9000, H = 6000;
    EXPECT_EQ(pointerReadout(W / 2 + c.dx, H / 2 - c.dy, W, H, c.gridStep), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PointerReadout,
    ::testing::Values(ReadoutCase{567, 1417, 1, "鼠标当前位置坐标(1,2.49)"},
                      ReadoutCase{-1, 0, 1, "鼠标当前位置坐标(-0.01,0)"},   // a negative value cut away from zero
                      ReadoutCase{0, -1, 1, "鼠标当前位置坐标(0,-0.01)"},
                      ReadoutCase{0, 0, 1, "鼠标当前位置坐标(0,0)"},
                      ReadoutCase{1, 1, 1, "鼠标当前位置坐标(0,0)"},          // 0.0017 cut to 0
                      ReadoutCase{-567, -567, 1, "鼠标当前位置坐标(-1,-1)"},  // exact values stay
                      ReadoutCase{567, 0, 0.5, "鼠标当前位置坐标(2,0)"},
                      ReadoutCase{850.5, 283.5, 1.5, "鼠标当前位置坐标(1,0.33)"},
                      ReadoutCase{-2835, 5670, 5, "鼠标当前位置坐标(-1,2)"}),
    zel::testing::nameBy([](const ReadoutCase& c) { return std::string(c.text); }));

TEST(PointerReadoutPoint, OddSurfaceSizesUseTheExactCentre)
{
    // A 9001 x 6001 twip surface has its centre at (4500.5, 3000.5).
    const CoordinatePoint p = readoutPoint(4500.5 + 567, 3000.5, 9001, 6001, 1);
    EXPECT_EQ(p, (CoordinatePoint{1, 0}));
    // Half a twip left of and above the exact centre: x ≈ -0.0009 cuts to -0.01, while y ≈ +0.0009
    // cuts to 0.
    const CoordinatePoint q = readoutPoint(4500, 3000, 9001, 6001, 1);
    EXPECT_EQ(q, (CoordinatePoint{-0.01, 0}));
}
