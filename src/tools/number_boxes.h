#pragma once

// The boxes of a geometry tool, checked one at a time in a fixed order.

#include <optional>
#include <string>
#include <vector>

namespace zel {

// A refusal, shown in a message box with an exclamation icon and an OK button.
struct ToolMessage {
    std::string title;
    std::string text;
    bool operator==(const ToolMessage&) const = default;
};

inline constexpr const char* kNumberErrorTitle = "数值错误";
// A result beyond the double range (a distance or a coordinate).
inline constexpr const char* kOutOfRangeText = "计算结果超出数值范围";

// One box: its text and the message when it does not read as a number.
struct NumberBox {
    std::string text;
    const char* badText;
};

// The values of the boxes, in the order given, or the message of the first
// box that holds neither a number nor a constant expression ('2.5', '３',
// '－1', 'pi/2', '1/3', 'sqr(5)', '√5'; surrounding blanks allowed, an empty
// text fails), read as the function editor's range boxes read them.
struct CheckedBoxes {
    std::vector<double> values;
    std::optional<ToolMessage> refusal;
};
CheckedBoxes checkBoxes(const std::vector<NumberBox>& boxes);

// The general number format of the results: 15 significant digits, exponent
// form from 1E+15 and below 1E-5; a negative zero shows as 0.
std::string resultNumberText(double v);

}  // namespace zel
