#pragma once

#include <string>

namespace zel {

// A width box: its text and the position of the small scroll bar beside it.
// Widths run from 1 to 5 pixels.
struct WidthState {
    std::string text = "1";
    int position = 1;

    friend bool operator==(const WidthState&, const WidthState&) = default;
};

inline constexpr int kMinWidth = 1;
inline constexpr int kMaxWidth = 5;

// The box's text becomes `text`. A value below 1 turns the text into "1",
// above 5 into "5"; the scroll bar then takes the value rounded (halves to
// even), and when that moves the scroll bar the text becomes the new
// position. So with the bar at 1, "2.5" ends as "2" and "1.2" stays "1.2".
// Setting the text the box already holds changes nothing.
WidthState widthAfterText(const WidthState& current, std::string text);

// The scroll bar moves to `position` (kept within 1..5): the text becomes the
// position written as an integer. The position the bar already has changes
// nothing.
WidthState widthAfterPosition(const WidthState& current, int position);

}  // namespace zel
