#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/item_table.h"
#include "engine/key_points.h"
#include "view/plot/view_transform.h"

namespace zel {

// A curve the pointer may snap to: a visible function item, its function
// and the x range it is drawn over (open ends as infinities).
struct TraceCurve {
    int item = 0;
    RealFunction f;
    double from = -1.0 / 0.0;
    double to = 1.0 / 0.0;
};

// The curves of the drawing's visible function items, in row order.
std::vector<TraceCurve> traceCurvesOf(const ItemTable& table);

// Where the pointer snapped to: the item, the x on the curve and f(x).
struct TraceHit {
    int item = 0;
    double x = 0;
    double y = 0;
    double pixels = 0;  // distance from the pointer on the screen
};

// The point of the curves nearest to the pointer (a surface position in
// twips) within `maxPixels` on the screen; the nearest curve wins, the
// first of equally near ones. The x of the point is found to a fraction of
// a pixel and y is f(x) exactly.
std::optional<TraceHit> snapToCurve(const ViewTransform& view, SurfacePoint pointer,
                                    const std::vector<TraceCurve>& curves, double maxPixels = 8);

// The decimals a coordinate is shown with: enough for a tenth of a pixel.
int traceDecimals(const ViewTransform& view);

// The live read-out of the pointer at coordinates p: "(x, y)".
std::string pointerText(CoordinatePoint p, const ViewTransform& view);

// The read-out snapped to a curve: the item's list line, then " : (x, f(x))"
// with x as shown and f(x) the curve's value at exactly that x.
std::string traceText(const TraceHit& hit, const TraceCurve& curve, const std::string& listLine,
                      const ViewTransform& view);

}  // namespace zel
