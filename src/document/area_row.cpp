#include "document/area_row.h"
#include "document/item_fields.h"

#include "engine/expression_tree.h"

#include <cmath>

namespace zel {

namespace {

std::string differenceText(const AreaFields& f)
{
    if (f.second.empty()) return "(" + f.firstDisplay + ")";
    return "(" + f.firstDisplay + "-(" + f.secondDisplay + "))";
}

bool parses(const Value& v)
{
    return v.isText() && parseExpression(v.textValue(), ParseOptions{true, true}).has_value();
}

}  // namespace

std::string areaListText(const AreaFields& fields, const std::string& fromText, const std::string& toText)
{
    return "面积 ∫[" + fromText + "," + toText + "] " + differenceText(fields) + " dx " + fields.summary;
}

RowValues areaRow(int rowNumber, const AreaFields& fields)
{
    RowValues row;
    row.fill(Value::text({}));
    fieldOf(row, field::Used) = Value::int16(static_cast<std::int16_t>(rowNumber));
    fieldOf(row, field::Hide) = Value::int16(0);
    fieldOf(row, field::Color) = Value::int32(static_cast<std::int32_t>(fields.color));
    fieldOf(row, field::DrawWidth) = Value::real(1);
    fieldOf(row, field::Kind) = Value::int16(static_cast<std::int16_t>(kindNumber(ItemKind::AreaRegion)));
    fieldOf(row, field::AreaFirst) = Value::text(fields.first);
    fieldOf(row, field::AreaSecond) = Value::text(fields.second);
    fieldOf(row, field::AreaFrom) = Value::real(fields.from);
    fieldOf(row, field::AreaTo) = Value::real(fields.to);
    fieldOf(row, field::AreaFirstText) = Value::text(fields.firstDisplay);
    fieldOf(row, field::AreaSecondText) = Value::text(fields.secondDisplay);
    return row;
}

CompiledExpression AreaItem::first() const
{
    const std::optional<CompiledExpression> c = CompiledExpression::compile(table_.at(row_, field::AreaFirst).displayText());
    return c ? *c : CompiledExpression();
}

std::optional<CompiledExpression> AreaItem::second() const
{
    const std::string text = table_.at(row_, field::AreaSecond).displayText();
    if (text.empty()) return std::nullopt;
    const std::optional<CompiledExpression> c = CompiledExpression::compile(text);
    return c ? *c : CompiledExpression();
}

double AreaItem::from() const { return table_.at(row_, field::AreaFrom).number(); }
double AreaItem::to() const { return table_.at(row_, field::AreaTo).number(); }

bool areaRowReadable(const ItemTable& table, int row, int& badField)
{
    const Value& second = table.at(row, field::AreaSecond);
    const auto finite = [&](int f) {
        const std::optional<double> v = table.at(row, f).numeric();
        return table.at(row, f).isNumber() && v && std::isfinite(*v);
    };
    if (!parses(table.at(row, field::AreaFirst))) badField = field::AreaFirst;
    else if (!(second.isText() && (second.textValue().empty() || parses(second)))) badField = field::AreaSecond;
    else if (!finite(field::AreaFrom)) badField = field::AreaFrom;
    else if (!finite(field::AreaTo)) badField = field::AreaTo;
    else return true;
    return false;
}

}  // namespace zel
