#pragma once

#include <string>

#include "view/plot/view_transform.h"

namespace zel {

// The coordinates of surface point (sx, sy) (twips) on a W x H surface at a
// unit of `gridStep` centimetres, each cut to two decimals by rounding down
// (so -0.001 reads as -0.01).
CoordinatePoint readoutPoint(double sx, double sy, double width, double height, double gridStep);

// The status-bar text of a mouse button pressed at (sx, sy):
// "鼠标当前位置坐标(x,y)" with the numbers in their shortest decimal form.
std::string pointerReadout(double sx, double sy, double width, double height, double gridStep);

}  // namespace zel
