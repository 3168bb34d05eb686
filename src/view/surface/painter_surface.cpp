#include "view/surface/painter_surface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "view/surface/image_surface.h"

namespace zel {

namespace {

const QTransform kTwips = QTransform::fromScale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);

}  // namespace

PainterSurface::PainterSurface(QPaintDevice& device) : painter_(&device)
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
    if (!painter_.isActive()) return;
    flushPath();
    painter_.end();
}

void PainterSurface::flushPath()
{
    if (path_.isEmpty()) return;
    painter_.setTransform(kTwips);
    QPen pen(toQColor(pathColor_), pathWidth_ * kTwipsPerPixel);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path_);
    path_.clear();
}

void PainterSurface::fill(Rgb color)
{
    if (!painter_.isActive()) return;
    flushPath();
    painter_.setTransform(kTwips);
    painter_.fillRect(QRectF(0, 0, width(), height()), toQColor(color));
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2, Rgb color)
{
    if (!painter_.isActive()) return;
    const QPointF from(x1, y1), to(x2, y2);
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
    if (!painter_.isActive()) return;
    flushPath();
    painter_.setTransform(kTwips);
    painter_.setPen(QPen(toQColor(color), penWidth() * kTwipsPerPixel));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(QPointF(cx, cy), rx, ry);
}

QFont PainterSurface::currentFont() const
{
    QFont font = QGuiApplication::font();
    // Points at 96 logical dots per inch, as on the screen.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize() * 96.0 / 72.0))));
    font.setBold(bold());
    return font;
}

double PainterSurface::lineHeight() const
{
    return QFontMetricsF(currentFont()).height() * kTwipsPerPixel;
}

double PainterSurface::textWidth(const std::string& text) const
{
    return QFontMetricsF(currentFont()).horizontalAdvance(QString::fromStdString(text)) * kTwipsPerPixel;
}

void PainterSurface::drawText(double x, double y, const std::string& text)
{
    if (!painter_.isActive()) return;
    flushPath();
    const QString qtext = QString::fromStdString(text);
    painter_.resetTransform();
    const QFont font = currentFont();
    painter_.setFont(font);
    const QFontMetricsF metrics(font);
    const QPointF corner(x / kTwipsPerPixel, y / kTwipsPerPixel);
    if (!transparentText()) {
        const QRectF box(corner, QSizeF(metrics.horizontalAdvance(qtext), metrics.height()));
        painter_.fillRect(box, toQColor(backColor()));
    }
    painter_.setPen(toQColor(textColor()));
    painter_.drawText(corner + QPointF(0, metrics.ascent()), qtext);
}

}  // namespace zel
