#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace zel {

// One field value of the item table: empty (never written), a 16-bit or
// 32-bit integer, a single or double float, or a text. The tag decides how
// the document file writes the value; comparisons with numbers are numeric
// whatever the numeric tag.
class Value {
public:
    enum class Tag { Empty, Int16, Int32, Single, Double, Text };

    Value();  // Empty

    static Value int16(std::int16_t v);
    static Value int32(std::int32_t v);
    static Value single(float v);
    static Value real(double v);
    static Value text(std::string v);

    Tag tag() const;
    bool isEmpty() const;
    bool isText() const;
    bool isNumber() const;  // one of the numeric tags

    // Numeric tags: the value; a text: its value when it passes the numeric
    // test (one decimal number, blanks around it or parentheses allowed),
    // else 0; empty: 0.
    double number() const;

    // The number, or the value of a text that passes the numeric test; else
    // no value (empty, or a text that is not a number).
    std::optional<double> numeric() const;

    // The text of a Text value ("" for every other tag).
    const std::string& textValue() const;

    // Empty, or an empty text: the field holds no value.
    bool noValue() const;

    // The value as the program shows it: a text as it is, a number as its
    // number text (15 significant digits, 7 for a single), empty as "".
    std::string displayText() const;

    // Same tag and same value (a single 1 and a double 1 differ).
    friend bool operator==(const Value& a, const Value& b);

private:
    using Data = std::variant<std::monostate, std::int16_t, std::int32_t, float, double, std::string>;
    explicit Value(Data d);
    Data data_;
};

}  // namespace zel
