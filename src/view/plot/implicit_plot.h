#pragma once

// The zero set of a function of x and y over the view, traced by adaptive
// subdivision: the view is cut into cells of a few pixels, a cell where the
// function changes sign (or where its domain ends) is halved down to two
// pixels (one at a saddle), and on such a cell the crossings of its edges are found by
// false position to a small fraction of a pixel and joined (the middle value
// settles a saddle, so crossing branches stay apart). A sign change at a
// pole is told from a root by the size of the function there: nothing is
// drawn across a pole. Where the function has no zero nothing is drawn.

#include "view/plot/curve_sampler.h"
#include "view/plot/pass_control.h"
#include "view/plot/view_transform.h"

#include <functional>
#include <optional>

namespace zel {

class ImplicitTracer {
public:
    // f at a point in coordinate units; NaN where it has no value.
    using Function = std::function<double(double x, double y)>;

    // The first cells' side and the smallest, in pixels; a saddle cell is
    // halved once more.
    static constexpr int kCoarseCell = 8;
    static constexpr int kLeafCell = 2;

    ImplicitTracer(Function f, const ViewTransform& transform);

    // The curve as pieces in surface twips (each a chain of joined
    // crossings), over the surface grown by CurveSampler::kMargin.
    // std::nullopt when `keepGoing` asked to stop.
    std::optional<CurvePieces> trace(const CurveSampler::Progress& keepGoing) const;
    CurvePieces trace() const;

private:
    Function f_;
    ViewTransform transform_;
};

}  // namespace zel
