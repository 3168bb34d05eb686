#pragma once

// Where a function has a value and where it rises or falls: the domain
// from the conditions of its parts, split into monotonic pieces.

#include "analysis/function_analysis.h"
#include "analysis/tree_algebra.h"
#include "engine/compiled_expression.h"
#include "engine/key_points.h"

#include <optional>
#include <vector>

namespace zel::analysis {

// The conditions of a function's parts, each with its compiled argument.
class DomainConditions {
public:
    explicit DomainConditions(const ExprTree& tree);

    // Whether x meets every condition; at a boundary point (`boundary`) a
    // value a few ulps from the edge counts as on it.
    bool holdsAt(double x, bool boundary) const;

    // The places where a condition may start or stop holding, on the whole
    // line, when every argument is a quotient of polynomials; no value
    // otherwise.
    std::optional<std::vector<double>> exactBoundaries() const;
    // The same found numerically over [lo, hi].
    std::vector<double> boundariesIn(double lo, double hi) const;

    bool empty() const { return conditions_.empty(); }

private:
    const ExprTree& tree_;
    std::vector<Condition> conditions_;
    std::vector<CompiledExpression> arguments_;
};

// The domain over [lo, hi] (either may be infinite) cut at the boundary
// points: the pieces between them and the points themselves that hold. An
// isolated point is an interval from it to itself.
std::vector<Interval> domainIntervals(const DomainConditions& conditions, std::vector<double> boundaries, double lo,
                                      double hi);

// The place of the greatest (or least) value of f in [a, b] by
// golden-section search, down to neighbouring doubles.
double extremumNear(const RealFunction& f, double a, double b, bool maximum);

// A monotonic piece of the graph.
struct Piece {
    Interval interval;
    int direction = 0;  // +1 rising, -1 falling, 0 constant
};

// The domain intervals cut at the candidate x of extrema in them; pieces
// that rise (or fall) on both sides of a candidate are joined there. The
// extrema are where the direction changes.
struct Monotony {
    std::vector<Piece> pieces;
    std::vector<Extremum> extrema;
};
Monotony monotony(const RealFunction& f, const std::vector<Interval>& domain, std::vector<double> candidates);

}  // namespace zel::analysis
