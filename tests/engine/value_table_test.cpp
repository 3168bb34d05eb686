/*
 * Checks the value-table helpers in three stages. valueTableSteps turns a range and a step into a
 * row count, or a reason for refusing. valueTableRows evaluates a normalised formula at each x.
 * valueTableText renders the rows as tab-separated text under an x/y heading.
 */
#include "engine/value_table.h"

#include "engine/function_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

using Problem = ValueTableSteps::Problem;

struct StepsCase {
    double from, to, step;
    long maxRows;
    Problem problem;
    long steps;
};

TEST(ValueTableSteps, CountTheRowsOrSayWhyThereAreNone)
{
    // A table holds steps + 1 rows, so 0..10 by 1 is 11 rows: allowed at maxRows 11 and refused at
    // 10. A step of 1e-320 from 0 to 1 would need about 1e320 rows.
    const StepsCase cases[] = {
        {0, 1, 0.1, 1000, Problem::None, 10},   // 1 is reached within rounding
        {0, 1, 0.3, 1000, Problem::None, 3},    // the last row stops short of 1
        {1, 0, -0.25, 1000, Problem::None, 4},  // downwards
        {-2, -2, 1, 1000, Problem::None, 0},    // one row
        {0, 10, 1, 11, Problem::None, 10},      // exactly the largest table
        {0, 10, 1, 10, Problem::TooManyRows, 0},
        {0, 1, 1e-320, 1000, Problem::TooManyRows, 0},
        {0, 1, 0, 1000, Problem::StepZero, 0},
        {0, 1, -0.1, 1000, Problem::WrongDirection, 0},
        {1, 0, 0.1, 1000, Problem::WrongDirection, 0},
    };
    for (const StepsCase& c : cases) {
        // std::to_string prints six decimals, so the 1e-320 step appears as 0.000000 in the trace.
        SCOPED_TRACE(std::to_string(c.from) + " .. " + std::to_string(c.to) + " by " + std::to_string(c.step));
        const ValueTableSteps s = valueTableSteps(c.from, c.to, c.step, c.maxRows);
        EXPECT_EQ(s.problem, c.problem);
        EXPECT_EQ(s.steps, c.steps);
    }
}

TEST(ValueTableRows, HoldTheCalculatorsValuesAndNoneWhereThereIsNoValue)
{
    const std::optional<std::string> f = FunctionCalculator().normalise("sqr(x)+1/x");
    ASSERT_TRUE(f);
    // The last argument is the step count, so 4 steps from -1 by 0.5 give the five rows -1, -0.5,
    // 0, 0.5, 1.
    const std::vector<ValueTableRow> rows = valueTableRows(*f, -1, 0.5, 4);
    ASSERT_EQ(rows.size(), 5u);
    const char* const xs[] = {"-1", "-0.5", "0", "0.5", "1"};
    // At 0.5 the value is sqrt(0.5) + 2 ≈ 2.7071, and at 1 it is 1 + 1 = 2. Each earlier row has
    // no value, and y() shows the same placeholder for each of them whatever its result says.
    const char* const ys[] = {"无", "无", "无", "2.70710678118655", "2"};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].x, xs[k]);
        EXPECT_EQ(rows[k].y(), ys[k]);
        EXPECT_EQ(rows[k].hasValue, k >= 3);
        EXPECT_EQ(rows[k].result, FunctionCalculator::resultAt(*f, -1 + 0.5 * static_cast<double>(k)));
    }
    // "no" (sqr of a negative number) and a formula error (1/0) both have no value
    EXPECT_EQ(rows[0].result, "no");
    EXPECT_EQ(rows[2].result, "公式有错误");
}

TEST(ValueTableText, IsTabSeparatedWithAHeading)
{
    // The aggregate order is x, result, hasValue; in the text the first row's result is replaced
    // by the no-value placeholder.
    const std::vector<ValueTableRow> rows = {{"-1", "no", false}, {"0", "0", true}, {"0.5", ".25", true}};
    EXPECT_EQ(valueTableText(rows), "x\ty\n-1\t无\n0\t0\n0.5\t.25\n");
    EXPECT_EQ(valueTableText({}), "x\ty\n");
}

}  // namespace
}  // namespace zel
