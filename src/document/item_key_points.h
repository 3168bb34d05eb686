#pragma once

#include <vector>

#include "document/item_views.h"
#include "engine/key_points.h"

namespace zel {

// The x range [from, to] narrowed to where the item is drawn (its own x
// range, where it has one); empty when nothing is left.
struct XRange {
    double from = 0, to = 0;
    bool empty() const { return !(from < to); }
};
XRange drawnRange(const FunctionItem& item, XRange visible);

// The function of x a function item draws (its compiled expression).
RealFunction functionOf(const FunctionItem& item);

// Zeros, extrema and the y-intercept of a function item within the range,
// as drawn: nothing outside the item's own x range; with what the list says
// beyond its points (0 throughout, cut short, features too fine).
KeyPointList itemKeyPointList(const FunctionItem& item, XRange visible);
std::vector<KeyPoint> itemKeyPoints(const FunctionItem& item, XRange visible);

// The points two function items share within the range and both x ranges
// (or that the two curves coincide there).
KeyPointList itemIntersectionList(const FunctionItem& first, const FunctionItem& second, XRange visible);
std::vector<KeyPoint> itemIntersections(const FunctionItem& first, const FunctionItem& second, XRange visible);

}  // namespace zel
