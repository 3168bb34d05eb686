#pragma once

#include "document/tangent_row.h"
#include "settings/view_settings.h"
#include "view/surface/surface.h"

namespace zel {

// Draws a tangent item (kind 51) in its colour and pen width: the line
// y = kx + b, or x = x0 for a vertical tangent, across the whole surface
// (plus a margin); nothing where its function has no tangent at x0.
void drawTangentLine(Surface& surface, const TangentItem& tangent, const ViewSettings& settings);

}  // namespace zel
