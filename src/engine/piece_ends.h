#pragma once

// Where the pieces of a piecewise function end, as a textbook graph marks
// them: at a place where the piece that holds changes, each side's end is a
// filled dot when the place belongs to that piece and an open dot when it
// does not. Where two pieces meet at one point that belongs to one of them
// the graph runs on and nothing is marked.

#include "engine/compiled_expression.h"

#include <vector>

namespace zel {

// A place where the piece that holds changes: the piece just left of it,
// the one just right of it and the one the place itself belongs to (-1 for
// none).
struct PieceBoundary {
    double x = 0;
    int left = -1;
    int right = -1;
    int owner = -1;
};

// The boundaries inside (from, to), in increasing x, found on a grid of
// `samples` intervals and then bisected to neighbouring doubles; a boundary
// is placed on the constant of a condition when one lies there (x<1 ends at
// 1, not at a double beside it). Boundaries closer together than the grid
// can be missed. Empty for a function that is not piecewise.
// Whether two values of a function agree to nine digits (1e-9 absolute
// below 1).
bool sameHeight(double p, double q);

std::vector<PieceBoundary> pieceBoundariesIn(const CompiledExpression& f, double from, double to, int samples);

struct PieceEnd {
    double x = 0;
    double y = 0;
    int piece = -1;       // the piece that ends there
    bool filled = false;  // the place belongs to that piece
};

// The ends at the boundaries inside (from, to).
std::vector<PieceEnd> pieceEnds(const CompiledExpression& f, double from, double to, int samples);

}  // namespace zel
