#pragma once

// The derivative of a whole piecewise definition, '({x^2, x<0; 2x, x>=0})''.
// Every piece's value is differentiated on the tree; the conditions stay
// intervals of x. At a boundary point the derivative has a value only where
// the function is differentiable there: it has a value at the point, the
// pieces on both sides reach that value (continuity) and their derivatives
// agree there. Anywhere else on a boundary (a corner, a jump, an end of the
// domain) the point is left out of the derivative's conditions.
//
// The conditions must compare x itself with expressions without x (x<1,
// 0<=x<pi, -1>=x): their boundaries are then known exactly and written back
// as typed.

#include "engine/expression_tree.h"

#include <optional>
#include <string>

namespace zel {

enum class PiecewiseDerivativeFault {
    None,
    Condition,  // a comparison other than x with an expression without x
    TooLarge,   // a piece's derivative beyond kMaxDerivativeNodes
    Nowhere,    // the derivative has a value nowhere
};

// The derivative of a piecewise tree, itself a piecewise tree whose pieces
// lie in order along the x axis; no value (with the fault said) when it
// cannot be taken.
std::optional<ExprTree> piecewiseDerivativeOf(const ExprTree& tree, PiecewiseDerivativeFault* fault = nullptr);

// Every piece's value differentiated under the same conditions, whatever
// their form: the derivative wherever one piece gives the values all around
// x, and at a boundary whatever the piece that holds there gives (so only
// its one-sided limits tell anything there).
std::optional<ExprTree> piecesDifferentiated(const ExprTree& tree);

// A piecewise tree in the display notation of derivatives,
// '{2*x, x<0; 2, x>0}', chained conditions as 0<=x<1.
std::string piecewiseDisplay(const ExprTree& tree);

}  // namespace zel
