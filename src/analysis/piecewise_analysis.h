#pragma once

// The analysis of a piecewise function as a textbook does it for 分段函数:
// every piece studied on the stretch of x where it gives the values, the
// results joined at the boundaries. Where every piece is a quotient of
// polynomials the answers cover the whole line exactly; otherwise the lists
// cover the window [from, to]. Continuity is told at every boundary with
// values on both sides; monotonic intervals join across a boundary only
// where the function is continuous there; a boundary is an extremum where
// the values beside it on both sides lie below (above) its value. What
// cannot be settled (conditions that do not compare x with a number, a
// piece without a limit at its end) stays undecided.

#include "analysis/function_analysis.h"
#include "engine/expression_tree.h"

namespace zel::analysis {

FunctionAnalysis analysePiecewise(const ExprTree& tree, double from, double to, bool restricted);

}  // namespace zel::analysis
