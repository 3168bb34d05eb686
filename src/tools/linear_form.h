#pragma once

// The exact linear form of a side of an equation or inequality in x and y,
// when it is one: a*x + b*y + c with fractions read from the decimal texts
// of its numbers.

#include "engine/curve_input.h"
#include "tools/rational.h"

#include <optional>

namespace zel {

struct LinearForm {
    Rational a, b, c;  // a*x + b*y + c
};

// No value when the side is not linear in x and y (a product of variables,
// a function of a variable, a power other than a constant whole one of a
// constant) or a coefficient is no exact fraction (a function value).
std::optional<LinearForm> linearForm(const PlaneSide& side);

// left relation right as a*x + b*y + c relation 0.
struct LinearCondition {
    LinearForm form;
    Relation relation = Relation::LessEqual;
};
std::optional<LinearCondition> linearCondition(const PlaneCondition& condition);

}  // namespace zel
