#pragma once

#include <string>
#include <string_view>

namespace zel {

// The text a step or width box keeps once the user has finished typing: a
// plain decimal number stays as typed; anything else (empty, letters, a
// number followed by other characters, a number in parentheses or with
// blanks around it) becomes its value written as a number text, 0 when it
// holds no number. The box's range rule runs on the result.
std::string finishedNumberText(std::string_view typed);

// A width box: its text and the position of the small scroll bar beside it.
// Widths run from 1 to 5 pixels.
struct WidthState {
    std::string text = "1";
    int position = 1;

    friend bool operator==(const WidthState&, const WidthState&) = default;
};

inline constexpr int kMinWidth = 1;
inline constexpr int kMaxWidth = 5;

// The box's text becomes `text` (made a number by finishedNumberText). A value below 1 turns the text into "1",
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
