#pragma once

// Where along the x axis each piece of a piecewise definition gives the
// values, for definitions whose conditions compare x itself with
// expressions without x (x<1, 0<=x<pi, 2>=x). The first piece whose
// condition holds gives the value, so a later piece may give values on less
// than its condition says.

#include "engine/piecewise.h"

#include <limits>
#include <optional>
#include <vector>

namespace zel {

// An end of x with no bound.
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// A stretch of x where one piece gives the values: an interval (infinite
// ends as ±infinity), possibly a single point.
struct PieceStretch {
    int piece = -1;
    double from = 0, to = 0;
    bool fromClosed = false, toClosed = false;
    bool contains(double x) const;
};

struct PieceLayout {
    std::vector<PieceTrees> pieces;
    std::vector<double> boundaries;       // every finite end of a condition, increasing
    std::vector<ExprTree> boundaryTexts;  // each boundary as first written ('pi', '1/2')
    std::vector<PieceStretch> stretches;  // increasing along x, never overlapping

    // The piece that gives the value at x, -1 where none does.
    int pieceAt(double x) const;
};

// No value for a tree that is not piecewise or has a condition of another
// form.
std::optional<PieceLayout> pieceLayout(const ExprTree& tree);

}  // namespace zel
