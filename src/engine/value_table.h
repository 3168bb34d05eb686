#pragma once

// A table of values of y = f(x): x from a start to an end in equal steps,
// each y computed as the function calculator computes it. The command
// line's --table and the value table window both list their rows from here.

#include <optional>
#include <string>
#include <vector>

namespace zel {

struct ValueTableRow {
    std::string x;       // the number text of x
    std::string result;  // the calculator's result text: a number, "no" or "公式有错误"
    bool hasValue = false;

    // The y column of the window: the result, "无" where there is none.
    std::string y() const;
};

// How many steps lead from `from` to `to` (the rows are one more), or why
// the range gives no table.
struct ValueTableSteps {
    enum class Problem { None, StepZero, WrongDirection, TooManyRows };
    Problem problem = Problem::None;
    long steps = 0;
};

// The rows x = from + k * step for k = 0 .. steps, where `to` counts as
// reached within rounding (0 to 1 by 0.1 gives 11 rows). More than
// `maxRows` rows is a problem, as are a step of 0 and a step that leads
// away from `to`.
ValueTableSteps valueTableSteps(double from, double to, double step, long maxRows);

// The rows of a normalised expression (the evaluator text) over the steps.
std::vector<ValueTableRow> valueTableRows(const std::string& normalised, double from, double step, long steps);

// The rows as tab-separated text with a heading line "x<TAB>y", one line
// per row ending in a newline: what a spreadsheet takes from the clipboard.
std::string valueTableText(const std::vector<ValueTableRow>& rows);

}  // namespace zel
