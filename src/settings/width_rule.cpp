#include "settings/width_rule.h"

#include <algorithm>
#include <limits>

#include "core/number_text.h"

namespace zel {

std::string finishedNumberText(std::string_view typed)
{
    const bool plain = !typed.empty() && typed.find_first_of(" \t()") == std::string_view::npos;
    if (plain && readsAsNumber(typed)) return std::string(typed);
    const auto parsed = parseNumber(typed);
    const double value = parsed ? *parsed : leadingNumber(typed);
    // "1e999" reads as an infinity; its text is the largest double's.
    return formatNumber(std::clamp(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()));
}

WidthState widthAfterText(const WidthState& current, std::string text)
{
    text = finishedNumberText(text);
    if (text == current.text) return current;
    const double v = leadingNumber(text);
    if (v < kMinWidth)
        text = std::to_string(kMinWidth);
    else if (v > kMaxWidth)
        text = std::to_string(kMaxWidth);
    const int rounded = static_cast<int>(roundHalfEven(leadingNumber(text)));
    if (rounded == current.position) return {std::move(text), current.position};
    // The scroll bar moves, and its change writes the position back into the
    // box; that text rounds to the same position, which ends the chain.
    return {std::to_string(rounded), rounded};
}

WidthState widthAfterPosition(const WidthState& current, int position)
{
    position = std::clamp(position, kMinWidth, kMaxWidth);
    if (position == current.position) return current;
    return {std::to_string(position), position};
}

}  // namespace zel
