#include "view/surface/qt_painting.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace zel {

QColor toQColor(Rgb color)
{
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

Rgb fromQColor(const QColor& color)
{
    return rgb(color.red(), color.green(), color.blue());
}

namespace qt_painting {

QFont font(const Surface& surface)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(surface.fontSize() * 96.0 / 72.0))));
    f.setBold(surface.bold());
    return f;
}

double lineHeight(const Surface& surface)
{
    return QFontMetricsF(font(surface)).height() * kTwipsPerPixel;
}

double textWidth(const Surface& surface, const std::string& text)
{
    return QFontMetricsF(font(surface)).horizontalAdvance(QString::fromStdString(text)) * kTwipsPerPixel;
}

void useTwips(QPainter& painter)
{
    painter.setTransform(QTransform::fromScale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel));
}

QPen pen(const Surface& surface, Rgb color)
{
    QPen p(toQColor(color), surface.penWidth() * kTwipsPerPixel);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void line(QPainter& painter, const Surface& surface, double x1, double y1, double x2, double y2, Rgb color)
{
    useTwips(painter);
    painter.setPen(pen(surface, color));
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void ellipse(QPainter& painter, const Surface& surface, double cx, double cy, double rx, double ry, Rgb color)
{
    useTwips(painter);
    painter.setPen(pen(surface, color));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(cx, cy), rx, ry);
}

void text(QPainter& painter, const Surface& surface, double x, double y, const std::string& text)
{
    const QString qtext = QString::fromStdString(text);
    painter.resetTransform();  // text is laid out in logical pixels
    const QFont f = font(surface);
    painter.setFont(f);
    const QFontMetricsF metrics(f);
    const QPointF corner(x / kTwipsPerPixel, y / kTwipsPerPixel);
    if (!surface.transparentText())
        painter.fillRect(QRectF(corner, QSizeF(metrics.horizontalAdvance(qtext), metrics.height())),
                         toQColor(surface.backColor()));
    painter.setPen(toQColor(surface.textColor()));
    painter.drawText(corner + QPointF(0, metrics.ascent()), qtext);
}

}  // namespace qt_painting
}  // namespace zel
