/*
 * Builds a copy of the expression with each match of variableAt replaced by x's number text in
 * parentheses, scanning left to right so matches never overlap.
 */
#include "engine/item_evaluation.h"

#include "core/number_text.h"
#include "engine/lexicon.h"

#include <string_view>

namespace zel {

std::string substituteX(const std::string& expression, double x)
{
    // The parentheses keep a negative x whole: with x = -1, 2^xx becomes 2^(-1).
    std::string value = "(";
    value += formatNumber(x);
    value += ')';
    std::string out;
    for (std::size_t i = 0; i < expression.size();) {
        if (variableAt(std::string_view(expression).substr(i))) {
            out += value;
            i += 2;
        } else {
            out += expression[i++];
        }
    }
    return out;
}

}  // namespace zel
