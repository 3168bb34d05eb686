#pragma once

#include "engine/expression_tree.h"

#include <string>
#include <string_view>

namespace zel {

// The result texts of an evaluation that gives no value.
inline constexpr std::string_view kFormulaError = "公式有错误";  // an arithmetic or syntax failure
inline constexpr std::string_view kNoValue = "no";               // a function outside its domain

// The outcome of evaluating an expression: a value, "no" (a function outside
// its domain anywhere in the expression) or a formula error (division by
// zero, 0 to a negative power, a negative number to a fractional power, a
// result beyond the double range, a "\" operand beyond the 32-bit range).
// A function whose argument has no value has none itself; a domain fault
// outweighs an arithmetic failure elsewhere in the same expression.
struct EvalOutcome {
    enum class Status { Value, NoValue, Error };
    Status status = Status::Error;
    double value = 0;
};

// Evaluates a parsed expression at x, checking every operation.
EvalOutcome evaluateChecked(const ExprTree& tree, double x = 0);

// The result text of an arithmetic operation: the number text without a "0"
// before the point ('.25', '-.5', '3', '1E-05').
std::string arithmeticNumberText(double v);

// The arithmetic evaluator: numbers, "+", "-", "*", "/", "\", "^" and
// parentheses, computed exactly to double precision. Returns the value as a
// number text, or "公式有错误". A text that is one plain number comes back
// as it stands ('+5', '1E-05', '0.5'); a number under signs and parentheses
// comes back as its own text with the sign worked out ('-(-5)' is '5'); the
// result of an operation has no "0" before the point. A lone operand that
// is not a number ("no", 'abc') comes back unchanged.
std::string evaluateArithmetic(const std::string& text);

// The function evaluator: the same with the function names, so that the
// whole expression, functions included, is computed at once (the arithmetic
// evaluator applied to its result leaves it as it is). A function
// application at the top gives its value with a "0" before the point
// ('sin(0.5)' is '0.479425538604203'). Returns a number text, "no" or
// "公式有错误"; no function name is ever left in the result.
std::string evaluateFunctions(const std::string& text);

}  // namespace zel
