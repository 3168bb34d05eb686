#pragma once

// The properties of a function as a school textbook studies them: domain,
// range, parity, period, monotonic intervals, zeros, extrema, greatest and
// least values, inflections, the y-intercept and asymptotes. Symbolic where
// the expression allows it (quotients of polynomials, circular functions of
// linear arguments), every symbolic answer checked numerically, and
// "undecided" where neither route settles a property.

#include "engine/expression_tree.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zel::analysis {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// An interval of x (or y); no value at an end is an infinite end.
struct Interval {
    std::optional<double> from, to;
    bool fromClosed = false, toClosed = false;
};

// An interval, or with a step the family of it shifted by k·step, k∈Z.
struct IntervalEntry {
    Interval interval;
    std::optional<double> step;
};

// A point x, or with a step the family x + k·step, k∈Z.
struct PointEntry {
    double x = 0;
    std::optional<double> step;
};

struct Extremum {
    double x = 0, y = 0;
    bool maximum = false;
    std::optional<double> step;
};

enum class Parity { Odd, Even, Both, Neither, Undecided };

struct Period {
    enum class Kind { Periodic, NotPeriodic, Undecided };
    Kind kind = Kind::Undecided;
    double value = 0;  // the smallest positive period
};

struct Oblique {
    double k = 0, b = 0;
};

// How far the lists of points and intervals reach.
enum class Scope {
    WholeLine,  // every point on the real line, found exactly
    Families,   // a periodic function: families over the whole line
    Window,     // only within [windowFrom, windowTo]
};

struct FunctionAnalysis {
    bool accepted = false;
    Scope scope = Scope::Window;
    double windowFrom = 0, windowTo = 0;

    std::vector<IntervalEntry> domain;
    bool domainDecided = true;  // false: nothing is said about the domain
    bool domainWhole = false;   // the domain is known on the whole line
    std::vector<IntervalEntry> range;
    bool rangeDecided = false;

    Parity parity = Parity::Undecided;
    Period period;

    // The lists below (monotony, zeros, extrema, inflections) and the range
    // are trustworthy: false where the function changes faster than the
    // finder can follow (sin(1/x) near 0) or jumps within its domain ("\").
    bool listsDecided = true;
    std::vector<IntervalEntry> increasing, decreasing;
    std::vector<PointEntry> zeros;
    bool zeroEverywhere = false;  // f is 0 wherever it has a value
    std::vector<Extremum> extrema;
    std::optional<double> maximum, minimum;
    std::vector<PointEntry> inflections;
    std::vector<double> inflectionValues;  // y of each inflection (one per family)
    std::optional<double> yIntercept;

    std::vector<PointEntry> vertical;
    std::vector<double> horizontal;
    std::vector<Oblique> oblique;
    // Whether the behaviour as x → ±∞ was settled (asymptotes there or none).
    bool infinityDecided = false;

    // A piecewise function: whether it is continuous at each boundary
    // between two pieces that has values on both sides.
    bool piecewise = false;
    struct Join {
        enum class Kind { Continuous, Discontinuous, Undecided };
        double x = 0;
        Kind kind = Kind::Undecided;
    };
    std::vector<Join> joins;
};

// The analysis of y = f(x), f given as the evaluator text of a normalised
// function ("2*sin(2*xx+(3.14159265358979)/3)"). [from, to] is the window
// the lists cover when they cannot cover the whole line; with `restricted`
// it is the function's own x range too, and the function is studied on it
// alone.
FunctionAnalysis analyseFunction(const std::string& evaluatorText, double from, double to, bool restricted = false);

// The same for a parsed expression that is not piecewise.
FunctionAnalysis analyseTree(ExprTree tree, double from, double to, bool restricted);

}  // namespace zel::analysis
