/*
 * Builds, reads and re-derives the table row of an area item. areaRow fills a new row and leaves
 * every field it does not set as empty text; AreaItem reads the fields back, taking anything but a
 * whole number in range as item 0. deriveArea rebuilds the texts, ends, integral summary and list
 * line of a following area from its function items as they are now, and areaRowReadable checks a
 * stored row field by field.
 */
#include "document/area_row.h"
#include "document/item_fields.h"

#include "engine/area_between.h"
#include "engine/expression_tree.h"
#include "engine/normaliser.h"

#include <cmath>

namespace zel {

namespace {

std::string differenceText(const AreaFields& f)
{
    // Against the x axis the text is "(x^2)"; between two functions it is "(x^2-(x))", with the
    // second function in its own parentheses so that its signs stay inside.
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
    // The ends go in as given, so the line deriveArea writes shows them as typed ("pi") and not as
    // their values.
    return "面积 ∫[" + fromText + "," + toText + "] " + differenceText(fields) + " dx " + fields.summary;
}

RowValues areaRow(int rowNumber, const AreaFields& fields)
{
    RowValues row;
    // Every field starts as empty text; the follow fields are written only for a following area,
    // so otherwise they stay text, itemNumber reads them as 0 and follows() is false.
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
    if (fields.firstItem > 0) {
        fieldOf(row, field::AreaFirstItem) = Value::int16(static_cast<std::int16_t>(fields.firstItem));
        fieldOf(row, field::AreaSecondItem) = Value::int16(static_cast<std::int16_t>(fields.secondItem));
        fieldOf(row, field::AreaFromText) = Value::text(fields.fromText);
        fieldOf(row, field::AreaToText) = Value::text(fields.toText);
    }
    return row;
}

CompiledExpression AreaItem::first() const
{
    // A text that does not compile gives the default CompiledExpression.
    const std::optional<CompiledExpression> c = CompiledExpression::compile(table_.at(row_, field::AreaFirst).displayText());
    return c ? *c : CompiledExpression();
}

std::optional<CompiledExpression> AreaItem::second() const
{
    const std::string text = table_.at(row_, field::AreaSecond).displayText();
    if (text.empty()) return std::nullopt;
    const std::optional<CompiledExpression> c = CompiledExpression::compile(text);
    // Only an empty text means the x axis: a non-empty text that does not compile still gives a
    // value, the default CompiledExpression.
    return c ? *c : CompiledExpression();
}

double AreaItem::from() const { return table_.at(row_, field::AreaFrom).number(); }
double AreaItem::to() const { return table_.at(row_, field::AreaTo).number(); }

namespace {

int itemNumber(const Value& v)
{
    if (!v.isNumber()) return 0;
    const double n = v.number();
    // Anything but a whole number from 0 to kRows reads as 0, so 3.5, -1 or kRows + 1 all count as
    // no item.
    return n >= 0 && n <= kRows && n == std::floor(n) ? static_cast<int>(n) : 0;
}

}  // namespace

int AreaItem::firstItem() const { return itemNumber(table_.at(row_, field::AreaFirstItem)); }
int AreaItem::secondItem() const { return itemNumber(table_.at(row_, field::AreaSecondItem)); }
std::string AreaItem::fromText() const { return table_.at(row_, field::AreaFromText).displayText(); }
std::string AreaItem::toText() const { return table_.at(row_, field::AreaToText).displayText(); }

void deriveArea(ItemTable& table, int row)
{
    const AreaItem area(table, row);
    if (!area.follows()) return;
    const auto isFunction = [&](int item) { return item >= 1 && item <= kRows && isFunctionKind(table.kind(item)); };
    // The area is left as it is when a followed number names no function item or lies out of
    // range; a second number of 0 is the x axis and passes.
    if (!isFunction(area.firstItem()) || (area.secondItem() != 0 && !isFunction(area.secondItem()))) return;
    AreaFields fields;
    fields.firstItem = area.firstItem();
    fields.secondItem = area.secondItem();
    fields.fromText = area.fromText();
    fields.toText = area.toText();
    fields.color = area.color();
    const FunctionItem first(table, fields.firstItem);
    fields.first = first.evaluatorText();
    fields.firstDisplay = first.text();
    std::optional<CompiledExpression> g;
    if (fields.secondItem != 0) {
        const FunctionItem second(table, fields.secondItem);
        fields.second = second.evaluatorText();
        fields.secondDisplay = second.text();
        g = second.compiled();
    }
    // The ends are constant expressions; they keep their values (the reader
    // and the page only store ends that have one).
    fields.from = constantExpressionValue(fields.fromText).value_or(area.from());
    fields.to = constantExpressionValue(fields.toText).value_or(area.to());
    // The lower function goes in as a pointer, null for the x axis; the optional g holds it for
    // the whole call.
    fields.summary = integralSummary(integrateBetween(first.compiled(), g ? &*g : nullptr, fields.from, fields.to));
    // The item numbers and the typed ends stay as stored; only the derived texts, values and list
    // line are rewritten.
    table.setField(row, field::AreaFirst, Value::text(fields.first));
    table.setField(row, field::AreaFirstText, Value::text(fields.firstDisplay));
    table.setField(row, field::AreaSecond, Value::text(fields.second));
    table.setField(row, field::AreaSecondText, Value::text(fields.secondDisplay));
    table.setField(row, field::AreaFrom, Value::real(fields.from));
    table.setField(row, field::AreaTo, Value::real(fields.to));
    table.setText(row, areaListText(fields, fields.fromText, fields.toText));
}

bool areaRowReadable(const ItemTable& table, int row, int& badField)
{
    const Value& second = table.at(row, field::AreaSecond);
    const auto finite = [&](int f) {
        const std::optional<double> v = table.at(row, f).numeric();
        // The field must be stored as a number, not merely give one, and that number must be
        // finite.
        return table.at(row, f).isNumber() && v && std::isfinite(*v);
    };
    // Checks run in field order and stop at the first failure, and badField is written only then;
    // the second text may be empty (the x axis).
    if (!parses(table.at(row, field::AreaFirst))) badField = field::AreaFirst;
    else if (!(second.isText() && (second.textValue().empty() || parses(second)))) badField = field::AreaSecond;
    else if (!finite(field::AreaFrom)) badField = field::AreaFrom;
    else if (!finite(field::AreaTo)) badField = field::AreaTo;
    else return true;
    return false;
}

}  // namespace zel
