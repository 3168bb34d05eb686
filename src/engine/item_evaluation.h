#pragma once

#include "document/item_table.h"
#include "engine/compiled_expression.h"

#include <optional>
#include <string>

namespace zel {

// The compiled expression of a function row (field 11, with the constant a
// already written into it by the normaliser). Compile once, evaluate at
// many x. A row whose expression does not compile never has a value.
CompiledExpression compileRow(const ItemTable& table, int row);

// The value of function row `row` at x, or no value ("no", a formula error,
// an expression that does not compile, a non-finite x).
std::optional<double> EvalItemAt(const ItemTable& table, int row, double x);

// Field 11 of a row as the evaluators read it: a text as it is, a number as
// its number text.
std::string expressionText(const Value& field11);

// The expression text with every "xx" (any case, left to right, without
// overlap) replaced by "(" + the number text of x + ")".
std::string substituteX(const std::string& expression, double x);

}  // namespace zel
