/*
 * Keeps the offered functions in row order and remembers the last valid choice, so that entry's a
 * reaches the calculator.
 */
#include "tools/function_choices.h"

namespace zel {

std::vector<std::string> FunctionChoices::lines() const
{
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back("y=" + e.text);
    return out;
}

std::string FunctionChoices::choose(int n)
{
    // An out-of-range index keeps the earlier choice and gives an empty text.
    if (n < 0 || n >= count()) return {};
    chosen_ = n;
    return entries_[static_cast<std::size_t>(n)].text;
}

FunctionCalculator FunctionChoices::calculatorFor(const std::string& expression) const
{
    if (chosen_ >= 0 && entries_[static_cast<std::size_t>(chosen_)].text == expression)
        return FunctionCalculator(entries_[static_cast<std::size_t>(chosen_)].a);
    return FunctionCalculator();
}

}  // namespace zel
