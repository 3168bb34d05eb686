#pragma once

// A function item's row of the item table, written from what the engine's
// normaliser gives, and evaluated through the engine.

#include "document/item_table.h"
#include "engine/compiled_expression.h"
#include "engine/item_evaluation.h"
#include "engine/normaliser.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

// The 138 fields of one row, field n at index n - 1.
using RowValues = std::array<Value, kFields>;

// The attributes of a function item that are stored beside the expression.
struct FunctionAttributes {
    std::int16_t hidden = 0;
    float colour = 0;
    std::int16_t width = 0;
    std::string xMaxText = "----";
    std::string xMinText = "----";
    float a = 0;  // the user constant a
};

// Normalises the expression and writes the row: fields 1-11, the token
// fields and the display text 138; on a rejection the row is cleared (field
// 1 a 16-bit 0, every other field an empty text) and the reason comes
// back. Fields after the last token keep what they held.
Refusal normaliseFunction(RowValues& row, const FunctionAttributes& attributes, const std::string& expression);

// The same on row `row` (1..128) of the item table. Field 1 of the row
// tells the verdict: 1 accepted, 0 rejected. reserved1 and reserved2 are
// not read.
void parseFunction(ItemTable& table, int row, std::int16_t hidden, float colour, std::int16_t width,
               const std::string& xMaxText, const std::string& xMinText, const std::string& reserved1,
               const std::string& reserved2, float a, const std::string& expression);

// Every field of the row an empty text, then field 1 a 16-bit 0.
void clearItemRow(RowValues& row);
void clearItemRow(ItemTable& table, int row);

// Field 11 of a row as the evaluators read it: a text as it is, a number as
// its number text.
std::string expressionText(const Value& field11);

// The evaluator text a document written by an earlier version of the
// program holds for a display text: the display text with x written "xx",
// pi, e and a as parenthesised numbers and everything else as it stands
// ('sin2*x' gives 'sin2*xx', which the evaluators read as sin(2)*x).
std::string earlierEvaluatorText(std::string_view display, float a);

// The two evaluator texts are the same function: the same operations on
// the same operands, numbers equal to 7 digits (an earlier pi of 3.1415926
// is pi, a stored as a float is a). Either text failing to parse is never
// the same.
bool sameFunction(std::string_view evaluator, std::string_view other);

// The row's evaluator text (field 11) is a reading of its display text
// (field 138): today's, or the earlier one documents keep.
bool evaluatorMatchesDisplay(const Value& field11, const std::string& display, float a);

// The compiled expression of a function row (field 11, with the constant a
// already written into it by the normaliser). Compile once, evaluate at
// many x. A row whose expression does not compile never has a value.
CompiledExpression compileRow(const ItemTable& table, int row);

// The value of function row `row` at x, or no value ("no", a formula error,
// an expression that does not compile, a non-finite x).
std::optional<double> evaluateItemAt(const ItemTable& table, int row, double x);

}  // namespace zel
