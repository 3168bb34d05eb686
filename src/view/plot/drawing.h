#pragma once

#include "document/item_views.h"
#include "settings/view_settings.h"
#include "view/plot/pass_control.h"
#include "view/surface/surface.h"

namespace zel {

// The one drawing routine of the program: the screen, image files and the
// printer all draw through these, on whatever Surface they are given.

// Draws row `row` by its kind: kind 0 as the line y = x, 1 as a constant,
// 2 and 3 point by point, 20 as a polyline, 30 as a point, 40-43 as
// implicit, parametric and polar curves and inequality regions, 50 as a
// shaded area, every other kind as a conic
// section (which draws nothing for an unknown kind). The hidden flag is not
// looked at. Returns false when `pass` asked to stop.
bool drawItem(Surface& surface, const ItemTable& table, int row, const ViewSettings& settings, PassControl& pass);

// Every item whose hidden flag is the number 0, in row order, so later rows
// paint over earlier ones. Returns false when `pass` asked to stop (the rest
// is not drawn).
bool drawVisibleItems(Surface& surface, const ItemTable& table, const ViewSettings& settings, PassControl& pass);

// The legend line of one row: "y=" + the display text for function kinds,
// the text alone otherwise.
std::string legendText(const ItemTable& table, int row);

// The full redraw's legend, when ShowFunc is on: bold 14-point lines from
// (500, 300) one text line apart, one per item (hidden ones too) in the
// item's colour, on the background colour unless LabelTransparent is on.
// Leaves the surface's drawing state as it found it. `notes`, when given,
// holds one text per row that ends its line (the live a while a slider
// moves: " (a=1.5)"); a row without one ends as usual.
void writeLegend(Surface& surface, const ItemTable& table, const ViewSettings& settings,
                 const std::vector<std::string>& notes = {});

// The legend line that appending row `row` writes, when ShowFunc is on: the
// same style and the same place as the full redraw's line of that row, so
// lines written by appending after any redraw never overlap.
void writeLegendLine(Surface& surface, const ItemTable& table, int row, const ViewSettings& settings);

// Items, legend and the labels of points and conic marks over what the
// surface shows (the coordinate view is painted first by the caller); the
// labels keep clear of every text, dot and curve drawn on the surface
// while it is watched (see ObstacleScope). Returns false when `pass` asked to stop;
// the legend is not written then.
bool drawItems(Surface& surface, const ItemTable& table, const ViewSettings& settings, PassControl& pass);

// The whole picture at the surface's current size: the coordinate view
// (cleared to the background colour), every visible item and the legend.
bool drawPicture(Surface& surface, const ItemTable& table, const ViewSettings& settings, PassControl& pass);

}  // namespace zel
