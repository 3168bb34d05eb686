#pragma once

// The words of the expression language, in one place: the function table
// (name, arity, domain, evaluation), the variable "xx" and the number
// scanner. The normaliser, the parser of the evaluators and the compiled
// form all read their words here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace zel {

// The functions of the expression language, angles in radians (the inverse
// functions give theirs in radians too).
enum class Function : std::uint8_t { Sin, Cos, Tan, Cot, Sec, Csc, Sqr, Log, Exp, Abs, Ln, Asin, Acos, Atan };

// Where a function has a value.
enum class Domain : std::uint8_t {
    Everywhere,
    NonNegative,     // sqr
    Positive,        // log, ln
    NotOddRightAngle,  // tan, sec: no value at odd multiples of pi/2
    NotHalfTurn,     // cot, csc: no value at multiples of pi
    UnitInterval,    // arcsin, arccos: from -1 to 1
};

struct FunctionInfo {
    std::string_view name;
    Function function;
    int arity;
    Domain domain;
    double (*evaluate)(double);  // the value, NaN where there is none
};

// Every function, in the order the names are tried (no name is the start
// of another).
std::span<const FunctionInfo> functionTable();
const FunctionInfo& functionInfo(Function f);

// The function whose name starts `text` and the name's length (2 or 3).
std::optional<std::pair<Function, int>> functionAt(std::string_view text);

// True when the variable "xx" (any case) starts `text`.
bool variableAt(std::string_view text);

// The number of the expression language at the start of `text` (digits with
// one optional point, then an optional exponent 'E', sign, digits); its
// length, 0 when there is none.
std::size_t numberLength(std::string_view text);

}  // namespace zel
