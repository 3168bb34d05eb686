/*
 * Checks a start, end and step and turns them into a step count, then computes each row's y as the
 * function calculator's result text and marks which rows hold a number. valueTableSteps must run
 * first: its steps go to valueTableRows, and valueTableText joins those rows into tab-separated
 * lines.
 */
#include "engine/value_table.h"

#include "core/number_text.h"
#include "engine/evaluators.h"
#include "engine/function_calculator.h"

#include <cmath>

namespace zel {

std::string ValueTableRow::y() const { return hasValue ? result : std::string("无"); }

ValueTableSteps valueTableSteps(double from, double to, double step, long maxRows)
{
    using Problem = ValueTableSteps::Problem;
    if (step == 0) return {Problem::StepZero, 0};
    const double ratio = (to - from) / step;
    if (ratio < 0) return {Problem::WrongDirection, 0};
    // The small widening lets a ratio that rounding left just short of a whole number reach it:
    // 9.9999999999999 becomes about 10.000000001 and floors to 10, giving 11 rows.
    const double steps = std::floor(ratio * (1 + 1e-12) + 1e-9);
    // Written as a negated test so that a NaN ratio fails it as well.
    if (!(steps + 1 <= static_cast<double>(maxRows))) return {Problem::TooManyRows, 0};  // an infinite ratio too
    return {Problem::None, static_cast<long>(steps)};
}

std::vector<ValueTableRow> valueTableRows(const std::string& normalised, double from, double step, long steps)
{
    std::vector<ValueTableRow> rows;
    rows.reserve(static_cast<std::size_t>(steps) + 1);
    for (long k = 0; k <= steps; ++k) {
        // Each x comes from k times step instead of a running sum, so rounding does not pile up
        // over many rows.
        const double x = from + static_cast<double>(k) * step;
        ValueTableRow row;
        row.x = formatNumber(x);
        row.result = FunctionCalculator::resultAt(normalised, x);
        row.hasValue = row.result != kNoValue && row.result != kFormulaError;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string valueTableText(const std::vector<ValueTableRow>& rows)
{
    std::string text = "x\ty\n";
    for (const ValueTableRow& row : rows) text += row.x + "\t" + row.y() + "\n";
    return text;
}

}  // namespace zel
