#pragma once

// What the analysis reads from an expression tree: constants, quotients of
// polynomials, the derivative, symmetry under x -> -x, the period of the
// circular functions in it and the conditions under which it has a value.

#include "analysis/polynomial.h"
#include "engine/expression_tree.h"

#include <optional>
#include <vector>

namespace zel::analysis {

// The tree with the normaliser's 15-digit texts of pi and e read as the
// nearest doubles to pi and e, so that exact reasoning starts from them.
ExprTree withExactConstants(ExprTree tree);

bool containsX(const ExprTree& tree, int node);
// The value of a subtree without x (NaN when it has none).
double constantValue(const ExprTree& tree, int node);
// The subtree standing at `node` as a tree of its own.
ExprTree subtree(const ExprTree& tree, int node);

// The tree of the derivative with respect to x. Where a part has no
// derivative of the kind written here ("\", a power of x with x in the
// exponent and a base that may be negative) the result is NaN there.
ExprTree derivative(const ExprTree& tree);

// A quotient of polynomials in x.
struct Rational {
    Polynomial numerator;
    Polynomial denominator;
};
// The subtree as a quotient of polynomials when it is one (numbers, x,
// + - * /, whole-number powers); no value otherwise or when the degree grows
// beyond what the root finder is asked to treat.
std::optional<Rational> rationalOf(const ExprTree& tree, int node);

// How a subtree behaves under x -> -x, read from its structure: a proven
// odd or even part, or unknown.
enum class Symmetry { Constant, Even, Odd, Unknown };
Symmetry symmetryOf(const ExprTree& tree);

// The circular functions in the tree and whether x stands only inside them,
// each with a linear argument px + q.
struct CircularPeriod {
    bool hasCircular = false;  // sin, cos, tan, cot, sec or csc appear with x
    bool hasWholeDivision = false;  // "\" appears with x
    // x stands only inside circular functions of linear arguments whose
    // periods have a common multiple: the least one.
    std::optional<double> commonPeriod;
};
CircularPeriod circularPeriod(const ExprTree& tree);

// One condition for the function to have a value.
struct Condition {
    enum class Kind {
        NonZero,      // a divisor, a base with a negative exponent
        NonNegative,  // sqr, a root of a negative number that has no value
        Positive,     // ln, log, such a root with a negative exponent
        UnitInterval, // arcsin, arccos
        CosNonZero,   // tan, sec
        SinNonZero,   // cot, csc
    };
    Kind kind;
    int node;  // the subtree the condition is about
};
std::vector<Condition> conditionsOf(const ExprTree& tree);

// Whether a value meets a condition.
bool meets(Condition::Kind kind, double v);

}  // namespace zel::analysis
