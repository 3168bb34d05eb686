/*
 * Holds the expression language's fixed function table and the small readers that recognise words
 * at the start of a text. functionInfo finds an entry by using the enum's value as a table index,
 * while functionAt scans the table for a name that prefixes the text. variableAt checks for two x
 * letters, and numberLength hands off to the shared number scanner.
 */
#include "engine/lexicon.h"

#include "core/number_text.h"
#include "engine/scalar_ops.h"

#include <array>
#include <cmath>

namespace zel {

namespace {

double absolute(double v) { return std::fabs(v); }
// The C library's own log10 and log, called without a function of ours in
// between.
constexpr double (*log10)(double) = ::log10;
constexpr double (*ln)(double) = ::log;

constexpr std::array<FunctionInfo, 14> kFunctions{{
    {"sin", Function::Sin, 1, Domain::Everywhere, ops::sin},
    {"cos", Function::Cos, 1, Domain::Everywhere, ops::cos},
    {"tan", Function::Tan, 1, Domain::NotOddRightAngle, ops::tan},
    {"cot", Function::Cot, 1, Domain::NotHalfTurn, ops::cot},
    {"sec", Function::Sec, 1, Domain::NotOddRightAngle, ops::sec},
    {"csc", Function::Csc, 1, Domain::NotHalfTurn, ops::csc},
    {"sqr", Function::Sqr, 1, Domain::NonNegative, ops::sqr},
    {"log", Function::Log, 1, Domain::Positive, log10},
    {"exp", Function::Exp, 1, Domain::Everywhere, ops::exp},
    {"abs", Function::Abs, 1, Domain::Everywhere, absolute},
    {"ln", Function::Ln, 1, Domain::Positive, ln},
    {"arcsin", Function::Asin, 1, Domain::UnitInterval, ops::asin},
    {"arccos", Function::Acos, 1, Domain::UnitInterval, ops::acos},
    {"arctan", Function::Atan, 1, Domain::Everywhere, ops::atan},
}};

bool isX(char c) { return c == 'x' || c == 'X'; }

}  // namespace

std::span<const FunctionInfo> functionTable()
{
    return kFunctions;
}

const FunctionInfo& functionInfo(Function f)
{
    // The enum value is the index, so the table rows must stay in the enum's order, Sin first and
    // Atan last; reordering either breaks every lookup.
    return kFunctions[static_cast<std::size_t>(f)];
}

std::optional<std::pair<Function, int>> functionAt(std::string_view text)
{
    // Entries are tried in table order and the first name that prefixes the text wins: "sinx"
    // gives Sin with length 3.
    for (const FunctionInfo& f : kFunctions)
        if (text.substr(0, f.name.size()) == f.name) return std::pair{f.function, static_cast<int>(f.name.size())};
    return std::nullopt;
}

bool variableAt(std::string_view text)
{
    // Both characters must be x in either case, so "xX" matches while a lone "x" or an empty text
    // does not.
    return text.size() >= 2 && isX(text[0]) && isX(text[1]);
}

std::size_t numberLength(std::string_view text)
{
    return scanNumber(text, false, true).length;
}

}  // namespace zel
