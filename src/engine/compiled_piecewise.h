#pragma once

// The compiled form of a piecewise definition: every operand of every
// condition and every piece's value compiled on its own, once.

#include "engine/compiled_expression.h"

#include <vector>

namespace zel {

struct CompiledComparison {
    ExprNode::Kind op = ExprNode::Kind::Less;
    CompiledExpression left;
    CompiledExpression right;
};

struct CompiledPiece {
    std::vector<CompiledComparison> conditions;
    CompiledExpression value;

    bool holdsAt(double x) const;
};

struct PiecewiseProgram {
    std::vector<CompiledPiece> pieces;
};

}  // namespace zel
