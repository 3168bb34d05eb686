#pragma once

// One-sided limits of a function, read from its values on a sequence of
// points approaching the place: a limit is told only when the values settle
// (their steps shrink) or grow without bound in one direction.

#include "engine/key_points.h"

namespace zel::analysis {

struct Limit {
    enum class Kind { Finite, PlusInfinity, MinusInfinity, Undecided };
    Kind kind = Kind::Undecided;
    double value = 0;
    bool infinite() const { return kind == Kind::PlusInfinity || kind == Kind::MinusInfinity; }
};

// The limit as x approaches a from the right (side +1) or the left (-1).
Limit limitAt(const RealFunction& f, double a, int side);
// The limit as x → +∞ (side +1) or -∞ (-1).
Limit limitAtInfinity(const RealFunction& f, int side);
// What a sequence of values approaching a limit says.
Limit limitOfSequence(const double* values, int count);

}  // namespace zel::analysis
