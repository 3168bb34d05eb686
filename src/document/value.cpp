/*
 * Wraps a variant of empty, 16-bit integer, 32-bit integer, float, double and text. The factories
 * choose the alternative by index, and tag() casts the index to Tag, so Tag's order must match
 * Data's alternatives. Numeric reads give doubles, with text read through parseNumber; displayText
 * formats numbers, and equality compares the held alternative and value.
 */
#include "document/value.h"

#include "core/number_text.h"

#include <utility>

namespace zel {

namespace {
// A lasting empty string lets textValue return a reference for values that hold no text.
const std::string kNoText;
}

Value::Value() = default;
Value::Value(Data d) : data_(std::move(d)) {}

// Choosing by index puts the value in exactly that alternative, without relying on overload choice
// among the numeric types.
Value Value::int16(std::int16_t v) { return Value(Data(std::in_place_index<1>, v)); }
Value Value::int32(std::int32_t v) { return Value(Data(std::in_place_index<2>, v)); }
Value Value::single(float v) { return Value(Data(std::in_place_index<3>, v)); }
Value Value::real(double v) { return Value(Data(std::in_place_index<4>, v)); }
Value Value::text(std::string v) { return Value(Data(std::in_place_index<5>, std::move(v))); }

// This relies on the Tag enumerators having the values 0 to 5 in Data's order.
Value::Tag Value::tag() const { return static_cast<Tag>(data_.index()); }
bool Value::isEmpty() const { return tag() == Tag::Empty; }
bool Value::isText() const { return tag() == Tag::Text; }

bool Value::isNumber() const
{
    const Tag t = tag();
    return t == Tag::Int16 || t == Tag::Int32 || t == Tag::Single || t == Tag::Double;
}

std::optional<double> Value::numeric() const
{
    switch (tag()) {
    case Tag::Int16: return std::get<1>(data_);
    case Tag::Int32: return std::get<2>(data_);
    case Tag::Single: return std::get<3>(data_);
    case Tag::Double: return std::get<4>(data_);
    // A text value reads as a number only through parseNumber, so numeric text counts as numeric
    // here even though isNumber is false for it.
    case Tag::Text: return parseNumber(std::get<5>(data_));
    case Tag::Empty: break;
    }
    return std::nullopt;
}

// Empty values and text that does not parse give 0.
double Value::number() const { return numeric().value_or(0.0); }

const std::string& Value::textValue() const
{
    return isText() ? std::get<5>(data_) : kNoText;
}

// Empty text counts as no value, the same as the empty alternative.
bool Value::noValue() const { return isEmpty() || (isText() && std::get<5>(data_).empty()); }

std::string Value::displayText() const
{
    switch (tag()) {
    case Tag::Empty: return {};
    case Tag::Text: return std::get<5>(data_);
    case Tag::Single: return formatNumber(std::get<3>(data_), 7);
    // Int16, Int32 and Double are formatted from their value read as a double through number().
    default: return formatNumber(number());
    }
}

bool operator==(const Value& a, const Value& b)
{
    // The variants are compared, so Int16 2 and Int32 2 are unequal, and so are the text "2" and
    // the number 2.
    return a.data_ == b.data_;
}

}  // namespace zel
