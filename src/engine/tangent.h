#pragma once

// The tangent line of a function's graph at x0, as the textbook writes it:
// y = kx + b, x = c where the tangent is vertical, or why there is none.

#include "engine/expression_tree.h"

#include <string>

namespace zel {

struct TangentLine {
    enum class Kind {
        Line,         // y = slope * x + intercept
        Vertical,     // x = x0: the derivative grows without bound
        NoValue,      // the function has no value at x0
        NotContinuous,  // a jump or a gap at x0
        Corner,       // the one-sided derivatives differ (|x| at 0)
        OneSided,     // defined on one side of x0 only, with a finite slope there
        Unknown,      // the derivative has no limit that could be told
    };
    Kind kind = Kind::Unknown;
    double x0 = 0, y0 = 0;
    double slope = 0, intercept = 0;  // Line
    // Line: "y = 2x - 1"; Vertical: "x = 1"; otherwise empty.
    std::string equation;
    // Why there is no tangent, in Chinese; empty for Line and Vertical.
    std::string message;

    bool exists() const { return kind == Kind::Line || kind == Kind::Vertical; }
};

// The tangent of y = f(x) (the tree of the evaluator text) at x0. Where the
// derivative written out has a value at x0 that is the slope; where it has
// none but f has a value, the one-sided limits of the derivative decide:
// equal and finite is still a tangent (x*|x| at 0), unbounded on both sides
// or on the only side is a vertical tangent (x^(1/3), sqr x at 0), unequal
// is a corner.
TangentLine tangentAt(const ExprTree& function, double x0);

// A number of the tangent's equation: rounded to 12 significant digits so
// that the rounding of the arithmetic does not show ('2', '-0.5'); a
// longer decimal in its exact form where it has one ('1/12', '√3/2').
std::string tangentNumberText(double v);

// The equation "y = kx + b" in the textbook's form: "y = 2x - 1",
// "y = -x + 3", "y = 0.5x", "y = 4", "y = (1/12)x + 4/3".
std::string lineEquation(double slope, double intercept);

}  // namespace zel
