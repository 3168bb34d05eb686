/*
 * Implements Surface's public drawing operations on top of the primitives that subclasses supply.
 * Each operation updates the kept state where it needs to, calls the primitive, and then tells the
 * watcher, if one is set, what was drawn. line and writeText move the current point; circles,
 * ellipses, discs and polygons leave it where it was.
 */
#include "view/surface/surface.h"

#include <algorithm>
#include "core/units.h"

namespace zel {

void Surface::setSize(double width, double height)
{
    // An unchanged size returns early, so resizeImage runs only on a real change.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    resizeImage(width, height);
}

void Surface::clear()
{
    fill(state_.backColor);
    // The watcher hears of the clear only after the fill has happened.
    if (watcher_) watcher_->cleared();
}

void Surface::setBackColor(Rgb color)
{
    state_.backColor = color;
    clear();
}

void Surface::restoreState(const SurfaceState& saved)
{
    // The background is kept because it is part of the picture, and changing it goes through
    // setBackColor, which clears.
    const Rgb back = state_.backColor;
    state_ = saved;
    state_.backColor = back;
}

void Surface::line(double x1, double y1, double x2, double y2, Rgb color)
{
    drawLine(x1, y1, x2, y2, color);
    // The end becomes the current point, so lineTo calls chain into a path.
    state_.current = {x2, y2};
    if (watcher_) watcher_->lineDrawn(x1, y1, x2, y2);
}

void Surface::lineTo(double x, double y, Rgb color)
{
    line(state_.current.x, state_.current.y, x, y, color);
}

void Surface::circle(double cx, double cy, double radius, Rgb color)
{
    drawEllipse(cx, cy, radius, radius, color, true);
    if (watcher_) watcher_->ovalDrawn(cx, cy, radius, radius);
}

void Surface::ellipse(double cx, double cy, double rx, double ry, Rgb color)
{
    drawEllipse(cx, cy, rx, ry, color, false);
    if (watcher_) watcher_->ovalDrawn(cx, cy, rx, ry);
}

void Surface::disc(double cx, double cy, double radius, Rgb color)
{
    drawDisc(cx, cy, radius, color);
    if (watcher_) watcher_->discDrawn(cx, cy, radius);
}

void Surface::drawDisc(double cx, double cy, double radius, Rgb color)
{
    // With 15 twips to a pixel, a radius of 45 draws rings at 30 and 15 in a two-pixel pen, then a
    // 7.5 twip dot at the centre. The caller's pen width is put back afterwards.
    const int pen = state_.penWidth;
    state_.penWidth = 2;
    for (double r = radius - kTwipsPerPixel; r > 0; r -= kTwipsPerPixel) drawEllipse(cx, cy, r, r, color, true);
    drawEllipse(cx, cy, kTwipsPerPixel / 2, kTwipsPerPixel / 2, color, true);
    state_.penWidth = pen;
}

void Surface::fillPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity)
{
    // Fewer than three points, or an opacity that is zero, negative or NaN, draws nothing and
    // tells the watcher nothing; an opacity above 1 is clamped to 1.
    if (points.size() < 3 || !(opacity > 0)) return;
    drawPolygon(points, color, std::min(opacity, 1.0));
}

void Surface::writeText(const std::string& text)
{
    drawText(state_.current.x, state_.current.y, text);
    if (watcher_) {
        const SurfacePoint c = state_.current;
        // The box uses the current font's metrics and the corner from before the move below.
        watcher_->textWritten({c.x, c.y, c.x + textWidth(text), c.y + lineHeight()});
    }
    state_.current = {0, state_.current.y + lineHeight()};
}

}  // namespace zel
