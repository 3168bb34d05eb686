#include "document/function_row.h"
#include "document/item_fields.h"

#include "core/number_text.h"

#include <cmath>

namespace zel {

namespace {

Value& fieldOf(RowValues& row, int fieldNo) { return row[static_cast<std::size_t>(fieldNo - 1)]; }

}  // namespace

void ClearRow(RowValues& row)
{
    row.fill(Value::text({}));
    row[0] = Value::int16(0);
}

void ClearRow(ItemTable& table, int row)
{
    table.clearRow(row);
    table.at(row, field::Used) = Value::int16(0);
}

Refusal normaliseFunction(RowValues& row, const FunctionAttributes& attributes, const std::string& expression)
{
    const NormalisedFunction n = normaliseExpression(expression, attributes.a);
    if (!n.accepted) {
        ClearRow(row);
        return n.refusal;
    }
    fieldOf(row, field::Used) = Value::int16(1);
    fieldOf(row, field::Hide) = Value::int16(attributes.hidden);
    fieldOf(row, field::Color) = Value::single(attributes.colour);
    fieldOf(row, field::DrawWidth) = Value::int16(attributes.width);
    fieldOf(row, field::ConstA) = Value::single(attributes.a);
    fieldOf(row, field::XMax) = Value::text(attributes.xMaxText);
    fieldOf(row, field::XMin) = Value::text(attributes.xMinText);
    fieldOf(row, field::Kind) = Value::int16(static_cast<std::int16_t>(n.kind));
    fieldOf(row, field::Reserved9) = Value::int16(0);
    fieldOf(row, field::TokenCount) = Value::int16(static_cast<std::int16_t>(n.tokens.size()));
    for (std::size_t i = 1; i < n.tokens.size(); ++i) {
        const WrittenToken& t = n.tokens[i];
        fieldOf(row, field::Expression + static_cast<int>(i)) = t.isNumber ? Value::real(t.number) : Value::text(t.text);
    }
    fieldOf(row, field::Expression) = n.loneNumber ? Value::real(*n.loneNumber) : Value::text(n.expression);
    fieldOf(row, field::Text) = Value::text(n.display);
    return {};
}

void ParseFunc(ItemTable& table, int row, std::int16_t hidden, float colour, std::int16_t width,
               const std::string& xMaxText, const std::string& xMinText, const std::string& /*reserved1*/,
               const std::string& /*reserved2*/, float a, const std::string& expression)
{
    RowValues values;
    for (int f = 1; f <= kFields; ++f) values[static_cast<std::size_t>(f - 1)] = table.at(row, f);
    normaliseFunction(values, FunctionAttributes{hidden, colour, width, xMaxText, xMinText, a}, expression);
    for (int f = 1; f <= kFields; ++f) table.at(row, f) = values[static_cast<std::size_t>(f - 1)];
}

std::string expressionText(const Value& field11)
{
    return field11.isNumber() ? formatNumber(field11.number()) : field11.textValue();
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
