#pragma once

#include "engine/compiled_expression.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/view_transform.h"
#include "view/surface/surface.h"

namespace zel {

// The radius of the dot at a piece's end, twips, for a curve drawn `penWidth`
// pixels wide.
double pieceDotRadius(int penWidth);

// Marks the ends of the pieces of a piecewise function over the columns:
// a filled dot in `color` where the end belongs to its piece, an open one
// (the background inside a ring of `color`) where it does not. Nothing for
// a function that is not piecewise, nor for an end off the surface.
void drawPieceEnds(Surface& surface, const CompiledExpression& f, const ViewTransform& transform,
                   ColumnRange columns, Rgb color, int penWidth);

}  // namespace zel
