#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <string>

#include "view/surface/surface.h"

namespace zel {

QColor toQColor(Rgb color);
Rgb fromQColor(const QColor& color);

// How the Qt surfaces paint the primitives: one painter unit is a logical
// pixel on the device; lines and ellipses are given in twips.
namespace qt_painting {

// The surface's current font: the application's face at the surface's point
// size (96 logical dots per inch) and bold flag. `scale` draws it that many
// times larger (a printed page keeps text readable where the picture
// shrinks); a scaled size is rounded up to whole pixels, never down.
QFont font(const Surface& surface, double scale = 1.0);
double lineHeight(const Surface& surface, double scale = 1.0);
double textWidth(const Surface& surface, const std::string& text, double scale = 1.0);

// A pen of the surface's width in the given colour, for twip coordinates.
QPen pen(const Surface& surface, Rgb color);

void line(QPainter& painter, const Surface& surface, double x1, double y1, double x2, double y2, Rgb color);

// The rectangle, in logical pixels, that an axis-parallel line's pen covers
// (round caps included), snapped to whole pixels; empty for a line that is
// not axis-parallel or not finite. Such a line is drawn as this rectangle,
// filled without antialiasing: crisp, and a fraction of a stroke's cost.
QRect axisParallelRect(const Surface& surface, double x1, double y1, double x2, double y2);
void ellipse(QPainter& painter, const Surface& surface, double cx, double cy, double rx, double ry, Rgb color);
// A filled disc of the given radius (twips), without an outline.
void disc(QPainter& painter, double cx, double cy, double radius, Rgb color);
// Text with its top left corner at (x, y) twips, on a box of the background
// colour unless the surface writes transparent text.
void text(QPainter& painter, const Surface& surface, double x, double y, const std::string& text, double scale = 1.0);

// A polygon given in twips, filled in the colour at the opacity.
void polygon(QPainter& painter, const std::vector<SurfacePoint>& points, Rgb color, double opacity);
// Sets the painter to take twips.
void useTwips(QPainter& painter);

}  // namespace qt_painting
}  // namespace zel
