#include "analysis/polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using zel::analysis::Polynomial;
using zel::analysis::realRoots;

namespace {

// The polynomial with the given roots (each as often as listed).
Polynomial withRoots(const std::vector<double>& roots, double lead = 1)
{
    Polynomial p = Polynomial::constant(lead);
    for (double r : roots) p = p * Polynomial({-r, 1});
    return p;
}

}  // namespace

TEST(Polynomial, RealRootsAreFoundOnceEachToTheLastBits)
{
    struct Case {
        Polynomial p;
        std::vector<double> roots;
        double tolerance = 4e-16;  // relative
    };
    const Case cases[] = {
        // Close roots move by about the rounding of the coefficients
        // divided by their distance.
        {withRoots({1, 1.001}), {1, 1.001}, 1e-13},
        {withRoots({1, 1, -2}), {-2, 1}},             // a double root touches 0
        {withRoots({0, 0, 0}), {0}},                  // x^3
        {withRoots({-3, 0.5, 2, 7}, -2), {-3, 0.5, 2, 7}},
        {Polynomial({1, 0, 1}), {}},                  // x^2 + 1
        {Polynomial({-3, 0, 1}), {-std::sqrt(3.0), std::sqrt(3.0)}},
        {Polynomial({5}), {}},
        {Polynomial(), {}},
        {withRoots({1e-3, 1e3}), {1e-3, 1e3}},
    };
    for (const Case& c : cases) {
        const std::vector<double> found = realRoots(c.p);
        ASSERT_EQ(found.size(), c.roots.size()) << c.p.degree();
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i], c.roots[i], c.tolerance * std::max(1.0, std::fabs(c.roots[i]))) << i;
    }
}

TEST(Polynomial, Arithmetic)
{
    const Polynomial p({1, -3, 0, 2});  // 2x^3 - 3x + 1
    EXPECT_EQ(p.degree(), 3);
    EXPECT_DOUBLE_EQ(p(2), 11);
    EXPECT_EQ(p.derivative().coefficients(), (std::vector<double>{-3, 0, 6}));
    EXPECT_TRUE((p - p).isZero());
    // (x^2 + 1)/(x - 1): quotient x + 1, the remainder dropped.
    EXPECT_EQ(Polynomial({1, 0, 1}).quotient(Polynomial({-1, 1})).coefficients(), (std::vector<double>{1, 1}));
}
