#include "engine/item_evaluation.h"

#include "engine/number_text.h"

#include <cmath>

namespace zel {

std::string expressionText(const Value& field11)
{
    return field11.isNumber() ? formatNumber(field11.number()) : field11.textValue();
}

std::string substituteX(const std::string& expression, double x)
{
    const std::string value = "(" + formatNumber(x) + ")";
    std::string out;
    for (std::size_t i = 0; i < expression.size();) {
        if (i + 1 < expression.size() && (expression[i] == 'x' || expression[i] == 'X') &&
            (expression[i + 1] == 'x' || expression[i + 1] == 'X')) {
            out += value;
            i += 2;
        } else {
            out += expression[i++];
        }
    }
    return out;
}

CompiledExpression compileRow(const ItemTable& table, int row)
{
    const std::optional<CompiledExpression> c =
        CompiledExpression::compile(expressionText(table.at(row, field::Expression)));
    return c ? *c : CompiledExpression();
}

std::optional<double> EvalItemAt(const ItemTable& table, int row, double x)
{
    if (!std::isfinite(x)) return std::nullopt;
    return compileRow(table, row).valueAt(x);
}

}  // namespace zel
