/*
 * Finds the zeros, extrema and y-intercept of a function item, and the intersections of two
 * function items, only within the visible x range cut down to each item's own x range. Each search
 * runs on the item's compiled expression wrapped as a function of x. The vector forms keep only
 * the points and drop what the list says beyond them.
 */
#include "document/item_key_points.h"

#include "engine/piece_extrema.h"

#include <algorithm>

namespace zel {

XRange drawnRange(const FunctionItem& item, XRange visible)
{
    if (const auto low = item.xMin()) visible.from = std::max(visible.from, *low);
    if (const auto high = item.xMax()) visible.to = std::min(visible.to, *high);
    return visible;
}

RealFunction functionOf(const FunctionItem& item)
{
    return [compiled = item.compiled()](double x) { return compiled.evaluate(x); };
}

KeyPointList itemKeyPointList(const FunctionItem& item, XRange visible)
{
    const XRange range = drawnRange(item, visible);
    if (range.empty()) return {};
    KeyPointList list = keyPointsIn(functionOf(item), range.from, range.to);
    addPieceBoundaryExtrema(list, item.compiled(), range.from, range.to);
    return list;
}

std::vector<KeyPoint> itemKeyPoints(const FunctionItem& item, XRange visible)
{
    return itemKeyPointList(item, visible).points;
}

KeyPointList itemIntersectionList(const FunctionItem& first, const FunctionItem& second, XRange visible)
{
    // Narrowed by both items in turn: visible [-10, 10], first xMin 0 and second xMax 5 give [0,
    // 5].
    const XRange range = drawnRange(second, drawnRange(first, visible));
    if (range.empty()) return {};
    return intersectionsIn(functionOf(first), functionOf(second), range.from, range.to);
}

std::vector<KeyPoint> itemIntersections(const FunctionItem& first, const FunctionItem& second, XRange visible)
{
    return itemIntersectionList(first, second, visible).points;
}

}  // namespace zel
