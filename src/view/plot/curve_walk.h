#pragma once

#include <optional>

#include "engine/compiled_expression.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/view_transform.h"

namespace zel {

// The walk behind CurveSampler::sample: the first pass over the pixel
// columns of `columns` (cut to the surface), the refinement of its intervals
// one level at a time with every level's points evaluated as one block, the
// pole, jump, gap and crest handling, and the clipping to the surface grown
// by the margin. std::nullopt when `keepGoing` asked to stop.
std::optional<CurvePieces> walkCurve(const CompiledExpression& function, const ViewTransform& transform,
                                     ColumnRange columns, const CurveSampler::Progress& keepGoing);

}  // namespace zel
