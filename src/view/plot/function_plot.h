#pragma once

#include "document/item_views.h"
#include "settings/view_settings.h"
#include "view/plot/pass_control.h"
#include "view/surface/surface.h"

namespace zel {

// The three routines that draw a function item (kinds 0 to 3). Each draws
// the item over what the surface shows, with its
// colour and pen width, and leaves the surface's drawing state as it found
// it. The x range (XMin, XMax) takes part where its text reads as a number;
// otherwise the curve runs to the surface edge. Nothing is drawn outside the surface (plus a small
// margin), so painters never see huge coordinates.

// Kind 0: the line y = x or y = -x ('xx', '+xx', '-xx' and the same under
// parentheses and signs, such as '(xx)', '((xx))', '(-xx)', '-(xx)'), drawn
// as one straight segment from its left end to its right end.
void drawPlainX(Surface& surface, const FunctionItem& item, const ViewSettings& settings);

// Kind 1: a constant, a horizontal line. An expression without a value
// (such as '1/0') draws nothing.
void drawConstant(Surface& surface, const FunctionItem& item, const ViewSettings& settings);

// Kinds 2 and 3: the curve sampled by CurveSampler and stroked piece by
// piece. Asks `pass` now and then whether to go on; returns false when it
// asked to stop (nothing more is drawn then).
bool drawGeneral(Surface& surface, const FunctionItem& item, const ViewSettings& settings, PassControl& pass);

}  // namespace zel
