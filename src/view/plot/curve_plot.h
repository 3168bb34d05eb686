#pragma once

#include "document/curve_row.h"
#include "settings/view_settings.h"
#include "view/plot/pass_control.h"
#include "view/surface/surface.h"

namespace zel {

// Draws an implicit, parametric or polar curve or an inequality region
// (kinds 40-43) over what the surface shows, in the item's colour and pen
// width, leaving the surface's drawing state as it found it. A row whose
// text does not read draws nothing. Returns false when `pass` asked to stop.
bool drawCurveItem(Surface& surface, const CurveItem& item, const ViewSettings& settings, PassControl& pass);

}  // namespace zel
