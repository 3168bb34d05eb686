/*
 * Implements PainterSurface on top of the shared qt_painting helpers. Every drawing call first
 * checks that painting is still possible, then paints any gathered path before its own shape, so
 * lines stay under later shapes and text in call order. drawLine grows one QPainterPath while each
 * line starts where the last one ended, in the same colour and width. finish, also run by the
 * destructor, paints what is left and ends only a painter this surface began itself.
 */
#include "view/surface/painter_surface.h"

#include "view/surface/qt_painting.h"

namespace zel {

// ownPainter_ is declared before painter_, so it has already begun on the device when painter_ is
// bound to it.
PainterSurface::PainterSurface(QPaintDevice& device) : ownPainter_(&device), painter_(ownPainter_)
{
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

// Here ownPainter_ stays default-constructed and inactive, so finish never ends the caller's
// painter.
PainterSurface::PainterSurface(QPainter& painter) : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

PainterSurface::~PainterSurface()
{
    finish();
}

void PainterSurface::finish()
{
    // After the first call finished_ makes active() false, so further calls do nothing.
    if (!active()) return;
    flushPath();
    finished_ = true;
    if (ownPainter_.isActive()) ownPainter_.end();
}

void PainterSurface::flushPath()
{
    if (path_.isEmpty()) return;
    qt_painting::useTwips(painter_);
    QPen pen = qt_painting::pen(*this, pathColor_);
    pen.setWidthF(pathWidth_ * kTwipsPerPixel);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path_);
    path_.clear();
}

void PainterSurface::fill(Rgb color)
{
    if (!active()) return;
    flushPath();
    qt_painting::useTwips(painter_);
    painter_.fillRect(QRectF(0, 0, width(), height()), toQColor(color));
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2, Rgb color)
{
    if (!active()) return;
    const QPointF from(x1, y1), to(x2, y2);
    // A new subpath starts on any break: lines (0,0)-(15,0) then (15,0)-(30,15) in one colour and
    // width give one moveTo and two lineTo, while a change of colour first paints the old path.
    if (path_.isEmpty() || from != pathEnd_ || color != pathColor_ || penWidth() != pathWidth_) {
        flushPath();
        path_.moveTo(from);
        pathColor_ = color;
        pathWidth_ = penWidth();
    }
    path_.lineTo(to);
    pathEnd_ = to;
}

void PainterSurface::drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool)
{
    if (!active()) return;
    flushPath();
    qt_painting::ellipse(painter_, *this, cx, cy, rx, ry, color);
}

double PainterSurface::textScale() const
{
    // With no scale function set, text keeps its point size in painter units.
    return textScale_ ? textScale_(fontSize()) : 1.0;
}

void PainterSurface::drawPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity)
{
    if (!active()) return;
    flushPath();
    qt_painting::polygon(painter_, points, color, opacity);
}

double PainterSurface::lineHeight() const
{
    return qt_painting::lineHeight(*this, textScale());
}

double PainterSurface::textWidth(const std::string& text) const
{
    return qt_painting::textWidth(*this, text, textScale());
}

void PainterSurface::drawText(double x, double y, const std::string& text)
{
    if (!active()) return;
    flushPath();
    qt_painting::text(painter_, *this, x, y, text, textScale());
}

void PainterSurface::drawDisc(double cx, double cy, double radius, Rgb color)
{
    if (!active()) return;
    flushPath();
    qt_painting::disc(painter_, cx, cy, radius, color);
}

}  // namespace zel
