/*
 * Converts colours between Rgb and QColor, and holds the painting steps both Qt surfaces share:
 * fonts and text measures in twips, pens, pixel-snapped axis-parallel lines, ellipses, polygons,
 * discs and text. Shape helpers switch the painter to twip coordinates before drawing, while text
 * and snapped lines reset the world transform and work in logical pixels. The ascent and height
 * used by text are cached per thread and measured again only when the requested font changes.
 */
#include "view/surface/qt_painting.h"

#include <QFontMetricsF>
#include <QPolygonF>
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

QFont font(const Surface& surface, double scale)
{
    QFont f = QGuiApplication::font();
    // Points become pixels at 96 per 72: 9 points is 12 pixels and 10 points is 13.33, rounded to
    // 13 at scale 1; a scaled size goes up to the next whole pixel, and the 1e-9 keeps a value
    // that is whole but for rounding error from gaining a pixel.
    const double pixels = surface.fontSize() * 96.0 / 72.0 * scale;
    const double whole = scale == 1.0 ? std::round(pixels) : std::ceil(pixels - 1e-9);
    // The clamp keeps the int conversion in range for huge or negative sizes.
    f.setPixelSize(std::max(1, static_cast<int>(std::clamp(whole, 1.0, 1e6))));
    f.setBold(surface.bold());
    return f;
}

double lineHeight(const Surface& surface, double scale)
{
    // Measures come in pixels and are returned in twips, the units the surfaces lay out in.
    return QFontMetricsF(font(surface, scale)).height() * kTwipsPerPixel;
}

double textWidth(const Surface& surface, const std::string& text, double scale)
{
    return QFontMetricsF(font(surface, scale)).horizontalAdvance(QString::fromStdString(text)) * kTwipsPerPixel;
}

void useTwips(QPainter& painter)
{
    // This replaces the whole world transform rather than combining with it, so a window and
    // viewport set by a caller still apply.
    painter.setTransform(QTransform::fromScale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel));
}

QPen pen(const Surface& surface, Rgb color)
{
    // The painter works in twips, so the width in pixels is scaled to twips as well.
    QPen p(toQColor(color), surface.penWidth() * kTwipsPerPixel);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

QRect axisParallelRect(const Surface& surface, double x1, double y1, double x2, double y2)
{
    // Only horizontal or vertical lines, or a single point, pass; a point gets both sides set to
    // the pen width below.
    if (x1 != x2 && y1 != y2) return {};
    const double w = surface.penWidth();  // pixels
    const double half = w / 2;
    // At 15 twips per pixel and pen 1, a line from (150,300) to (450,300) gives 9.5..30.5 across
    // and 19.5..20.5 down before rounding.
    const double left = std::min(x1, x2) / kTwipsPerPixel - half;
    const double top = std::min(y1, y2) / kTwipsPerPixel - half;
    const double right = std::max(x1, x2) / kTwipsPerPixel + half;
    const double bottom = std::max(y1, y2) / kTwipsPerPixel + half;
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom))) return {};
    // Far beyond any image: kept within what a QRect holds.
    const auto whole = [](double v) { return static_cast<int>(std::clamp(std::round(v), -1e8, 1e8)); };
    // QRect's right and bottom are inclusive, hence the -1: the example becomes columns 10 to 30
    // on row 20.
    QRect r(QPoint(whole(left), whole(top)), QPoint(whole(right) - 1, whole(bottom) - 1));
    // Across the line the pen stays exactly w pixels wide.
    if (x1 == x2) r.setWidth(surface.penWidth());
    if (y1 == y2) r.setHeight(surface.penWidth());
    return r;
}

void line(QPainter& painter, const Surface& surface, double x1, double y1, double x2, double y2, Rgb color)
{
    if (const QRect r = axisParallelRect(surface, x1, y1, x2, y2); !r.isEmpty()) {
        const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
        // The rectangle is in whole logical pixels, so the world transform is reset and
        // antialiasing turned off, then restored for later drawing.
        painter.setWorldTransform(QTransform());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(r, toQColor(color));
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        return;
    }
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

void polygon(QPainter& painter, const std::vector<SurfacePoint>& points, Rgb color, double opacity)
{
    useTwips(painter);
    QPolygonF shape;
    shape.reserve(static_cast<qsizetype>(points.size()));
    for (const SurfacePoint& p : points) shape << QPointF(p.x, p.y);
    // The previous opacity is restored afterwards so later drawing is not faded.
    const qreal before = painter.opacity();
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    // With winding fill, parts where the outline crosses itself are filled, not left as holes.
    painter.drawPolygon(shape, Qt::WindingFill);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(before);
}

void disc(QPainter& painter, double cx, double cy, double radius, Rgb color)
{
    useTwips(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawEllipse(QPointF(cx, cy), radius, radius);
    // The brush is cleared so later painting that sets only a pen draws outlines, not filled
    // shapes.
    painter.setBrush(Qt::NoBrush);
}

namespace {

// The font of the last text and its measures: a repaint writes hundreds of
// numbers in one font.
struct FontMeasures {
    QFont font;
    qreal ascent = 0;
    qreal height = 0;
};

const FontMeasures& measuresOf(const Surface& surface, double scale)
{
    // The cache is per thread; known tells an empty cache apart from a filled one.
    thread_local FontMeasures last;
    thread_local bool known = false;
    const QFont f = font(surface, scale);
    if (!known || !(f == last.font)) {
        const QFontMetricsF metrics(f);
        last = {f, metrics.ascent(), metrics.height()};
        known = true;
    }
    return last;
}

}  // namespace

void text(QPainter& painter, const Surface& surface, double x, double y, const std::string& text, double scale)
{
    const QString qtext = QString::fromStdString(text);
    // Text is laid out in logical pixels; only the world transform is reset, so
    // a window and viewport the caller set (a printed page) still apply.
    painter.setWorldTransform(QTransform());
    const FontMeasures& m = measuresOf(surface, scale);
    // Setting the font only when it differs saves work across many texts in one font.
    if (painter.font() != m.font) painter.setFont(m.font);
    const QPointF corner(x / kTwipsPerPixel, y / kTwipsPerPixel);
    // The background box spans the text's advance and the font's full height from the top-left
    // corner.
    if (!surface.transparentText())
        painter.fillRect(QRectF(corner, QSizeF(QFontMetricsF(m.font).horizontalAdvance(qtext), m.height)),
                         toQColor(surface.backColor()));
    painter.setPen(toQColor(surface.textColor()));
    // drawText takes the baseline, so the ascent moves it down from the top corner.
    painter.drawText(corner + QPointF(0, m.ascent), qtext);
}

}  // namespace qt_painting
}  // namespace zel
