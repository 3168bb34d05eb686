#include "settings/width_rule.h"

#include <algorithm>

#include "engine/number_text.h"

namespace zel {

WidthState widthAfterText(const WidthState& current, std::string text)
{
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
