#pragma once

// The drawn functions the function calculator offers, and the constant a
// it computes with.

#include <string>
#include <vector>
#include <utility>

#include "engine/function_calculator.h"

namespace zel {

class FunctionChoices {
public:
    struct Entry {
        std::string text;  // the display text, without "y="
        float a = 0;       // the item's own constant a
    };

    void add(Entry entry) { entries_.push_back(std::move(entry)); }
    int count() const { return static_cast<int>(entries_.size()); }

    // The list lines, "y=" and the display text, in row order.
    std::vector<std::string> lines() const;

    // Choosing entry n (0-based) gives the text for the expression box.
    std::string choose(int n);

    // The calculator for the text in the expression box: while it holds the
    // text of the chosen function, with that function's a, so that the value
    // equals the plotted curve; a typed expression counts a as 0.
    FunctionCalculator calculatorFor(const std::string& expression) const;

private:
    std::vector<Entry> entries_;
    int chosen_ = -1;
};

}  // namespace zel
