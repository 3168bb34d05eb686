#include "engine/key_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/compiled_expression.h"
#include "engine/function_calculator.h"

using namespace zel;
using Kind = KeyPoint::Kind;

namespace {

constexpr double pi = std::numbers::pi;

// y = EXPR as the program reads it: normalised, then compiled.
RealFunction function(const std::string& expression)
{
    const std::optional<std::string> text = FunctionCalculator().normalise(expression);
    EXPECT_TRUE(text) << expression;
    const std::optional<CompiledExpression> compiled = CompiledExpression::compile(text.value_or(""));
    EXPECT_TRUE(compiled) << expression;
    return [c = compiled.value_or(CompiledExpression())](double x) { return c.evaluate(x); };
}

std::vector<double> xsOf(const std::vector<KeyPoint>& points)
{
    std::vector<double> xs;
    for (const KeyPoint& p : points) xs.push_back(p.x);
    return xs;
}

void expectNear(const std::vector<double>& found, const std::vector<double>& expected, const std::string& what)
{
    ASSERT_EQ(found.size(), expected.size()) << what << ": " << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], expected[i], 1e-10) << what << " #" << i;
}

struct Case {
    const char* expression;
    double from, to;
    std::vector<double> zeros;
    std::vector<double> maxima;
    std::vector<double> minima;
};

std::vector<double> ofKind(const std::vector<KeyPoint>& points, Kind kind)
{
    std::vector<double> xs;
    for (const KeyPoint& p : points)
        if (p.kind == kind) xs.push_back(p.x);
    return xs;
}

}  // namespace

TEST(KeyPoints, FunctionsWithKnownPoints)
{
    const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0);
    const std::vector<Case> cases = {
        {"x^2-2", -5, 5, {-r2, r2}, {}, {0}},
        {"sinx", -7, 7, {-2 * pi, -pi, 0, pi, 2 * pi}, {-1.5 * pi, 0.5 * pi}, {-0.5 * pi, 1.5 * pi}},
        {"x^3-3x", -3, 3, {-r3, 0, r3}, {-1}, {1}},
        // Poles: the sign changes there are no zeros and no extrema.
        {"tanx", -4, 4, {-pi, 0, pi}, {}, {}},
        {"1/x", -3, 3.3, {}, {}, {}},
        {"1/x^2-1", -2, 2, {-1, 1}, {}, {}},
        // The ends of the domain, reached exactly.
        {"sqr(4-x^2)", -3, 3, {-2, 2}, {0}, {}},
        // Double roots: touched, not crossed.
        {"x^2-2x+1", -3, 3.7, {1}, {}, {1}},
        {"(sinx)^2", -4, 4, {-pi, 0, pi}, {-pi / 2, pi / 2}, {-pi, 0, pi}},
        // A corner is an extremum; a jump is no zero.
        {"abs(x-0.3)-1", -2, 2, {-0.7, 1.3}, {}, {0.3}},
        {"abs(x)/x", -2, 2.1, {}, {}, {}},
        {"x^2+1", -3, 3, {}, {}, {0}},
        {"ln(x)", -1, 3, {1}, {}, {}},
        // Corners that touch 0 are zeros and extrema, found to the last
        // digits (none of them is a sample of the grid).
        {"abs(3x-1)", -10, 10, {1.0 / 3}, {}, {1.0 / 3}},
        {"abs(x^2-4)", -3, 3.5, {-2, 2}, {0}, {-2, 2}},
        {"abs(x^2-2)", -4.9, 5.3, {-r2, r2}, {0}, {-r2, r2}},
        {"sqr(abs(x-0.3))", -4.9, 5.3, {0.3}, {}, {0.3}},
        {"(x-0.3)^(2/3)", -4.9, 5.3, {0.3}, {}, {0.3}},
        {"sqr(abs(x^2-2))", -4.9, 5.3, {-r2, r2}, {0}, {-r2, r2}},  // a cusp never below 2e-8 next to √2
        // minima a little above 0 are no zeros
        {"abs(x^2-2)+0.000000001", -4.9, 5.3, {}, {0}, {-r2, r2}},
        {"(x-1)^2+0.000001", -4.9, 5.3, {}, {}, {1}},
        {"sqr(abs(x-0.3))+0.0000001", -4.9, 5.3, {}, {}, {0.3}},
        {"abs(x+1)+abs(x-1.5)", -4.9, 5.3, {}, {}, {}},  // flat between the corners: no strict extremum
        // Two zeros closer together than the grid, one of them on a sample
        // or both between the same two samples.
        {"(x-1)(x-1.001)", -5, 5, {1, 1.001}, {}, {1.0005}},
        {"(x-0.7)(x-0.7003)", -4.9, 5.3, {0.7, 0.7003}, {}, {0.70015}},
        {"-(x-1)(x-1.0001)", -4.9, 5.3, {1, 1.0001}, {1.00005}, {}},
        // Poles and jumps are neither zeros nor extrema.
        {"(tanx)^2", -4, 4, {-pi, 0, pi}, {}, {-pi, 0, pi}},
        {"1/(x-0.5)^2", -3, 3.3, {}, {}, {}},
        {"x\\1-0.5", -3, 3.3, {}, {}, {}},
        // f comes near a value it never takes: no extremum and no zero there
        {"sinx/x", -4.9, 5.3, {-pi, pi}, {}, {-4.493409457909064, 4.493409457909064}},
        {"sin(x-1)/(x-1)", -4.9, 5.3, {1 - pi, 1 + pi}, {}, {1 - 4.493409457909064}},
        {"x*ln(x)", -1, 3, {1}, {}, {std::exp(-1.0)}},
        {"1/(x-0.5)+x", -3, 3.3, {}, {-0.5}, {1.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const RealFunction f = function(c.expression);
        expectNear(xsOf(findZeros(f, c.from, c.to)), c.zeros, "zeros");
        const std::vector<KeyPoint> extrema = findExtrema(f, c.from, c.to);
        expectNear(ofKind(extrema, Kind::Maximum), c.maxima, "maxima");
        expectNear(ofKind(extrema, Kind::Minimum), c.minima, "minima");
        for (const KeyPoint& p : extrema) EXPECT_NEAR(p.y, f(p.x), 1e-12);
    }
}

TEST(KeyPoints, AnExtremumOnTheYAxisIsAtExactlyZero)
{
    // Over a lopsided visible range, as a moved or zoomed view gives, the
    // extremum at the origin reads 0, not a trace of the difference quotient.
    const struct {
        const char* expression;
        double from, to;
    } cases[] = {{"x^2-2", -2.341, 3.386}, {"x^2+1", -3, 3.7}, {"sqr(4-x^2)", -2.341, 3.386}, {"cosx", -1.3, 2.9},
                 {"-x^2", -0.77, 5.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const std::vector<KeyPoint> extrema = findExtrema(function(c.expression), c.from, c.to);
        ASSERT_EQ(extrema.size(), 1u);
        EXPECT_EQ(extrema[0].x, 0.0);
        const std::vector<KeyPoint> all = findKeyPoints(function(c.expression), c.from, c.to);
        int atZero = 0;
        for (const KeyPoint& p : all) atZero += p.x == 0.0 && p.kind != Kind::Zero;
        EXPECT_EQ(atZero, 2);  // the extremum and the y-intercept
    }
}

TEST(KeyPoints, ZerosHaveValueZeroAndExtremaTheirValue)
{
    const std::vector<KeyPoint> all = findKeyPoints(function("x^3-3x"), -3, 3);
    ASSERT_EQ(all.size(), 6u);
    const Kind kinds[] = {Kind::Zero, Kind::Maximum, Kind::Zero, Kind::YIntercept, Kind::Minimum, Kind::Zero};
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].kind, kinds[i]) << i;
    EXPECT_NEAR(all[1].y, 2, 1e-12);
    EXPECT_NEAR(all[4].y, -2, 1e-12);
    EXPECT_EQ(all[3].x, 0);
    EXPECT_EQ(all[3].y, 0);
    for (const KeyPoint& p : all) {
        if (p.kind == Kind::Zero) {
            EXPECT_EQ(p.y, 0);
        }
    }
}

TEST(KeyPoints, TheYInterceptNeedsZeroInTheRangeAndAValue)
{
    const auto y = findYIntercept(function("x^2+3"), -1, 1);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->y, 3);
    EXPECT_FALSE(findYIntercept(function("x^2+3"), 1, 2));
    EXPECT_FALSE(findYIntercept(function("1/x"), -1, 1));
    EXPECT_TRUE(findYIntercept(function("x"), 0, 1));
}

TEST(KeyPoints, IntersectionsOfTwoFunctions)
{
    struct Pair {
        const char *f, *g;
        double from, to;
        std::vector<double> xs;
    };
    for (const Pair& c : {Pair{"x^2", "x+2", -5, 5, {-1, 2}},
                          Pair{"sinx", "cosx", -4, 4, {-0.75 * pi, 0.25 * pi, 1.25 * pi}},
                          // Touching lines and a pole shared by both.
                          Pair{"x^2", "2x-1", -4, 4, {1}},
                          Pair{"1/x", "-1/x", -3, 3.3, {}},
                          Pair{"x", "x+1", -3, 3, {}},
                          // a corner that touches the other curve, and two
                          // curves that meet twice between two samples
                          Pair{"abs(x)", "x^2", -2.341, 3.386, {-1, 0, 1}},
                          Pair{"abs(x)", "x^2", -7.06, 7.06, {-1, 0, 1}},
                          Pair{"x^2", "0.002x-0.00000099", -4.9, 5.3, {0.0009, 0.0011}}}) {
        SCOPED_TRACE(std::string(c.f) + " and " + c.g);
        const RealFunction f = function(c.f), g = function(c.g);
        const std::vector<KeyPoint> points = findIntersections(f, g, c.from, c.to);
        expectNear(xsOf(points), c.xs, "intersections");
        for (const KeyPoint& p : points) {
            EXPECT_EQ(p.kind, Kind::Intersection);
            EXPECT_NEAR(p.y, g(p.x), 1e-9);
        }
    }
}

TEST(KeyPoints, BrentFindsTheSignChangeOfASteepFunction)
{
    const RealFunction f = [](double x) { return 1e12 * (x - 0.123456789); };
    EXPECT_NEAR(brentRoot(f, 0, 1, f(0), f(1), 1e-14), 0.123456789, 1e-13);
    const RealFunction cube = [](double x) { return (x - 0.5) * (x - 0.5) * (x - 0.5); };
    EXPECT_NEAR(brentRoot(cube, -1, 3, cube(-1), cube(3), 1e-14), 0.5, 1e-12);
}

// Functions that are 0 throughout, curves that coincide and functions that
// change faster than the grid: the list says so instead of listing one
// point per sample, or listing a fraction of the points as if complete.
TEST(KeyPointLists, SayWhatTheyAreBeyondTheirPoints)
{
    struct Case {
        const char* f;
        const char* g;  // empty for the zeros of f
        double from, to;
        bool zero, coincide, cut, tooFine;
        std::size_t points;
    };
    const Case cases[] = {
        {"0", "", -5, 5, true, false, false, false, 0},
        {"x-x", "", -5, 5, true, false, false, false, 0},
        {"sqr(x)-sqr(x)", "", -5, 5, true, false, false, false, 0},  // 0 wherever it has a value
        {"abs(x)-x", "", -5, 5, false, false, true, false, kMaxListedPoints},  // 0 on half the range only
        {"x", "", -5, 5, false, false, false, false, 1},
        {"sinx", "", -7, 7, false, false, false, false, 5},
        {"sin(100x)", "", -10, 10, false, false, true, false, kMaxListedPoints},
        {"sin(1000000x)", "", -10, 10, false, false, true, true, kMaxListedPoints},
        {"sin(1/x)", "", -1, 1, false, false, false, true, 0},  // (how many points the grid finds varies)
        {"x", "x", -5, 5, false, true, false, false, 0},
        {"x^2", "x*x", -5, 5, false, true, false, false, 0},
        {"2x", "x+x", -5, 5, false, true, false, false, 0},
        {"x", "x+1", -5, 5, false, false, false, false, 0},
        {"sqr(x)", "abs(x)^0.5", -5, 5, false, true, false, false, 0},  // agree where both have values
        {"x^2", "x+2", -5, 5, false, false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f) + (*c.g ? std::string(" and ") + c.g : std::string()));
        const KeyPointList list = *c.g ? intersectionsIn(function(c.f), function(c.g), c.from, c.to)
                                       : zerosIn(function(c.f), c.from, c.to);
        EXPECT_EQ(list.identicallyZero, c.zero);
        EXPECT_EQ(list.curvesCoincide, c.coincide);
        EXPECT_EQ(list.cut, c.cut);
        EXPECT_EQ(list.tooFine, c.tooFine);
        if (std::string(c.f) != "sin(1/x)") {
            EXPECT_EQ(list.points.size(), c.points);
        }
        EXPECT_LE(list.points.size(), kMaxListedPoints);
        // Whatever is listed is a zero (or a shared point) indeed.
        for (const KeyPoint& p : list.points) {
            const double d = *c.g ? function(c.f)(p.x) - function(c.g)(p.x) : function(c.f)(p.x);
            EXPECT_NEAR(d, 0, 1e-8) << p.x;  // sin(1000000x) moves 1e-9 per last bit of x
        }
    }
}

TEST(KeyPointLists, ExtremaAndKeyPointsSayWhenFeaturesAreTooFine)
{
    EXPECT_TRUE(extremaIn(function("sin(1000000x)"), -10, 10).tooFine);
    EXPECT_FALSE(extremaIn(function("sinx"), -7, 7).tooFine);
    const KeyPointList all = keyPointsIn(function("0"), -5, 5);
    EXPECT_TRUE(all.identicallyZero);
    ASSERT_EQ(all.points.size(), 1u);  // the y-intercept alone
    EXPECT_EQ(all.points[0].kind, Kind::YIntercept);
    EXPECT_TRUE(keyPointsIn(function("sin(1000000x)"), -10, 10).tooFine);
}

TEST(KeyPointLists, NotesInChinese)
{
    KeyPointList list;
    EXPECT_TRUE(keyPointNotes(list).empty());
    list.identicallyZero = list.cut = list.tooFine = true;
    EXPECT_EQ(keyPointNotes(list),
              (std::vector<std::string>{"恒为零", "只列出前 100 个", "变化过密，无法全部分辨"}));
    EXPECT_EQ(keyPointNotes(KeyPointList{{}, false, true, false, false}), std::vector<std::string>{"两曲线重合"});
}

// Wide ranges: a point away from 0 keeps its place however wide the range,
// and ranges up to the largest doubles are sampled without overflow.
TEST(KeyPointLists, WideRangesKeepThePlaces)
{
    for (const double wide : {1e14, 1e200, 4.6e304, 1e306, 1.7e308}) {
        SCOPED_TRACE(wide);
        expectNear(xsOf(findZeros(function("x-5"), -wide, wide)), {5}, "zeros");
        expectNear(xsOf(findIntersections(function("x"), function("5"), -wide, wide)), {5}, "intersections");
    }
    const std::vector<KeyPoint> extrema = findExtrema(function("(x-5)^2"), -1e14, 1e14);
    ASSERT_EQ(extrema.size(), 1u);
    EXPECT_NEAR(extrema[0].x, 5, 1e-6);
    // Near 0 the place is still put at exactly 0 where 0 serves as well.
    expectNear(xsOf(findZeros(function("x"), -1e14, 1e14)), {0}, "zeros of x");
    EXPECT_EQ(findZeros(function("x"), -1e14, 1e14)[0].x, 0.0);
}

// A zero where an extremum lies is one point of both kinds.
TEST(KeyPointLists, AZeroAtAnExtremumIsOnePoint)
{
    const std::vector<KeyPoint> all = findKeyPoints(function("(sinx)^2"), -4, 4);
    std::vector<double> zeros, minima;
    for (const KeyPoint& p : all) {
        if (p.kind == Kind::Zero) zeros.push_back(p.x);
        if (p.kind == Kind::Minimum) {
            EXPECT_TRUE(p.alsoZero) << p.x;
            EXPECT_EQ(p.y, 0);
            minima.push_back(p.x);
        }
        if (p.kind == Kind::Maximum) {
            EXPECT_FALSE(p.alsoZero);
        }
    }
    EXPECT_TRUE(zeros.empty()) << ::testing::PrintToString(zeros);
    expectNear(minima, {-pi, 0, pi}, "minima");
    // A zero that is no extremum stays a zero.
    const std::vector<KeyPoint> cubic = findKeyPoints(function("x^3-3x"), -3, 3);
    EXPECT_EQ(std::count_if(cubic.begin(), cubic.end(), [](const KeyPoint& p) { return p.kind == Kind::Zero; }), 3);
}
