#pragma once

// The row of a tangent line drawn as an item of its own: a function item
// y = kx + b, or, for a vertical tangent x = c, a one-segment polyline from
// (c, -1000000) to (c, 1000000) (the drawing has no item for a vertical
// line; the segment reaches past any view a school drawing takes).

#include "core/colour.h"
#include "document/function_row.h"
#include "engine/tangent.h"

#include <optional>
#include <string>

namespace zel {

// The half-length of a vertical tangent's segment.
inline constexpr double kVerticalTangentReach = 1e6;

// The typed text of y = kx + b for the function editor: '2*x-1', '-x+3',
// '4'; every digit of k and b kept.
std::string tangentFunctionText(double slope, double intercept);

// `blank` (the new row of the drawing for item number `item`) filled as
// the tangent's item in `colour`, or no value when there is no tangent
// line to draw.
std::optional<RowValues> tangentRow(RowValues blank, int item, const TangentLine& tangent, Rgb colour);

// A colour for the tangent that stands apart from its function's: red, or
// blue beside a reddish function.
Rgb tangentColour(Rgb function);

}  // namespace zel
