#include "view/surface/polyline_simplify.h"

#include <gtest/gtest.h>

#include "segment_distance.h"

#include <cmath>
#include <random>

using namespace zel;

namespace {

using Points = std::vector<SurfacePoint>;

using zel::surface_check::distanceToSegment;

// Every kept point is an input point, in order, the ends included, and every
// dropped point lies within `tolerance` of the kept segment that spans it.
void expectFaithful(const Points& in, const Points& out, double tolerance)
{
    ASSERT_GE(out.size(), std::min<std::size_t>(in.size(), 2));
    EXPECT_EQ(out.front(), in.front());
    EXPECT_EQ(out.back(), in.back());
    std::size_t k = 0;  // out[k] is the start of the segment spanning in[i]
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (k + 1 < out.size() && in[i] == out[k + 1]) {
            ++k;
            continue;
        }
        if (in[i] == out[k]) continue;
        ASSERT_LT(k + 1, out.size()) << "point " << i << " after the last kept point";
        EXPECT_LE(distanceToSegment(in[i], out[k], out[k + 1]), tolerance + 1e-9) << "point " << i;
    }
    EXPECT_EQ(k + 1, out.size());
}

Points wave(double amplitude, double period, int n)
{
    Points p;
    for (int i = 0; i < n; ++i) p.push_back({i * 15.0, 500 + amplitude * std::sin(i * 2 * M_PI / period)});
    return p;
}

Points zigzag(double amplitude, int n)
{
    Points p;
    for (int i = 0; i < n; ++i) p.push_back({i * 15.0, 500 + (i % 2 ? amplitude : -amplitude)});
    return p;
}

}  // namespace

TEST(PolylineSimplify, KeepsWhatBendsAndDropsWhatDoesNot)
{
    const double tol = 1.5;  // a tenth of a pixel
    struct Case {
        const char* name;
        Points in;
        std::size_t kept;
    };
    const Case cases[] = {
        {"straight run", wave(0, 1, 200), 2},
        {"ripple well under the tolerance", wave(0.5, 6, 200), 2},
        {"zigzag over the tolerance", zigzag(3.0, 50), 50},
        {"turning back", {{0, 0}, {100, 0}, {200, 0}, {150, 0}, {50, 0}}, 3},
        {"a right angle", {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}}, 3},
        {"repeated points", {{0, 0}, {0, 0}, {30, 0}, {30, 0}, {60, 0}}, 2},
        {"two points", {{0, 0}, {5, 5}}, 2},
        {"one point", {{7, 7}}, 1},
    };
    for (const Case& c : cases) {
        const Points out = simplifyPolyline(c.in, tol);
        EXPECT_EQ(out.size(), c.kept) << c.name;
        expectFaithful(c.in, out, tol);
    }
}

TEST(PolylineSimplify, EveryDroppedPointStaysWithinTheTolerance)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-4, 4);
    for (int round = 0; round < 50; ++round) {
        // Curves of every kind of bend: a random walk forwards, with now and
        // then a step back.
        Points in{{0, 0}};
        for (int i = 0; i < 400; ++i) {
            const SurfacePoint last = in.back();
            const double dx = i % 37 == 0 ? -10 : 15 + step(random);
            in.push_back({last.x + dx, last.y + step(random) * (round % 5)});
        }
        const double tol = 0.5 + round % 4;
        const Points out = simplifyPolyline(in, tol);
        expectFaithful(in, out, tol);
    }
}
