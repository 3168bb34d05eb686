#include "tools/function_choices.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using Kind = FunctionCalculator::Answer::Kind;

FunctionChoices drawn()
{
    FunctionChoices choices;
    choices.add({"ax^2", 2});
    choices.add({"x^2", 1});
    return choices;
}

TEST(FunctionChoices, ListsEveryFunctionAfterY)
{
    EXPECT_EQ(drawn().lines(), (std::vector<std::string>{"y=ax^2", "y=x^2"}));
    EXPECT_TRUE(FunctionChoices().lines().empty());
}

TEST(FunctionChoices, ChoosingGivesTheTextWithoutY)
{
    FunctionChoices choices = drawn();
    EXPECT_EQ(choices.choose(0), "ax^2");
    EXPECT_EQ(choices.choose(1), "x^2");
    EXPECT_EQ(choices.choose(2), "");
}

struct ConstantCase {
    int chosen;  // -1: none
    const char* expression;
    const char* result;  // at x = 3
};

class ChosenConstant : public ::testing::TestWithParam<ConstantCase> {};

// The chosen function computes with its own a, so the value equals the
// plotted curve; a typed or changed expression counts a as 0.
TEST_P(ChosenConstant, GivesTheValueAtThree)
{
    FunctionChoices choices = drawn();
    if (GetParam().chosen >= 0) choices.choose(GetParam().chosen);
    const auto answer = choices.calculatorFor(GetParam().expression).solve(GetParam().expression, "3");
    EXPECT_EQ(answer.kind, Kind::Result);
    EXPECT_EQ(answer.text, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenConstant, ::testing::Values(
    ConstantCase{0, "ax^2", "18"}, ConstantCase{-1, "ax^2", "0"}, ConstantCase{0, "ax^2+1", "1"},
    ConstantCase{1, "ax^2", "0"}, ConstantCase{1, "x^2", "9"}));

}  // namespace
}  // namespace zel
