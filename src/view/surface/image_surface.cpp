#include "view/surface/image_surface.h"

#include "view/surface/polyline_simplify.h"
#include "view/surface/qt_painting.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Points of gathered lines within this distance of a straight segment are
// merged into it: a tenth of a pixel.
constexpr double kMergeTolerance = 0.1 * kTwipsPerPixel;
// Points per polyline a one-pixel stroke is cut into: long polylines make
// the stroker slow, single segments cost a pen set-up and caps each.
constexpr std::size_t kChunkPoints = 32;

int toPixels(double twips)
{
    return std::max(1, static_cast<int>(std::ceil(twips / kTwipsPerPixel - 1e-9)));
}

}  // namespace

ImageSurface::ImageSurface(double devicePixelRatio) : ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
{
    rebuildImage();
}

QPainter& ImageSurface::painter() const
{
    flushFills();  // what the painter draws goes over them
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return *painter_;
}

void ImageSurface::endPainting() const
{
    flushStrokes();  // through the painter, after the fills before them
    flushFills();
    painter_.reset();
}

void ImageSurface::flushStrokes() const
{
    if (stroke_.size() < 2) {
        stroke_.clear();
        return;
    }
    const std::vector<SurfacePoint> points = simplifyPolyline(stroke_, kMergeTolerance);
    stroke_.clear();
    QPainter& p = painter();
    qt_painting::useTwips(p);
    QPen pen = qt_painting::pen(*this, strokeColor_);
    pen.setWidthF(strokeWidth_ * kTwipsPerPixel);
    p.setPen(pen);
    if (strokeWidth_ == 1) {
        QPointF chunk[kChunkPoints];
        for (std::size_t start = 0; start + 1 < points.size();) {
            const std::size_t end = std::min(points.size() - 1, start + kChunkPoints - 1);
            for (std::size_t i = start; i <= end; ++i) chunk[i - start] = QPointF(points[i].x, points[i].y);
            p.drawPolyline(chunk, static_cast<int>(end - start + 1));
            start = end;
        }
    } else {
        strokeWide(p, pen, points);
    }
}

void ImageSurface::strokeWide(QPainter& p, QPen pen, const std::vector<SurfacePoint>& points) const
{
    // Round-capped wide lines take the painter's general stroker, one path
    // per segment. Flat-capped ones take its direct line rasteriser, so the
    // segments go flat and the round ends are added as dots: at both ends
    // of the run and where it turns enough for the outer corner of a join
    // to show a notch (a quarter of a pixel deep or more). At every inner
    // join the segments reach half a pixel into each other, so the
    // antialiased edges of two flat ends never leave a light seam.
    const double halfWidth = strokeWidth_ * kTwipsPerPixel / 2;
    const double notchTurn = 0.25 * kTwipsPerPixel / halfWidth;  // radians, below a right angle
    const double notchSlope = std::tan(notchTurn);
    constexpr double kOverlap = 0.5 * kTwipsPerPixel;
    std::vector<QLineF> lines;
    std::vector<QPointF> dots{QPointF(points.front().x, points.front().y)};
    lines.reserve(points.size());
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPointF a(points[i - 1].x, points[i - 1].y), b(points[i].x, points[i].y);
        const double length = std::sqrt((b.x() - a.x()) * (b.x() - a.x()) + (b.y() - a.y()) * (b.y() - a.y()));
        if (length > 0) {
            const QPointF reach = (b - a) * (kOverlap / length);
            if (i > 1) a -= reach;
            if (i + 1 < points.size()) b += reach;
            lines.emplace_back(a, b);
        }
        if (i + 1 < points.size()) {
            const double ux = points[i].x - points[i - 1].x, uy = points[i].y - points[i - 1].y;
            const double vx = points[i + 1].x - points[i].x, vy = points[i + 1].y - points[i].y;
            // The turn from u to v reaches notchTurn: a sideways part at
            // least notchSlope times the forward one, or a right angle or
            // more (the angle of a zero vector counts as none, or a half
            // turn after -0).
            const double across = std::abs(ux * vy - uy * vx), along = ux * vx + uy * vy;
            const bool turns = along > 0 ? across >= notchSlope * along : (across > 0 || std::signbit(along));
            if (turns) dots.emplace_back(points[i].x, points[i].y);
        }
    }
    dots.emplace_back(points.back().x, points.back().y);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
    p.setPen(Qt::NoPen);
    p.setBrush(pen.color());
    for (const QPointF& d : dots) p.drawEllipse(d, halfWidth, halfWidth);
    p.setBrush(Qt::NoBrush);
}

const QImage& ImageSurface::image() const
{
    endPainting();
    return image_;
}

void ImageSurface::setDevicePixelRatio(double ratio)
{
    if (ratio <= 0 || ratio == ratio_) return;
    ratio_ = ratio;
    rebuildImage();
    imageResized();
}

QImage ImageSurface::logicalImage() const
{
    endPainting();
    if (ratio_ == 1.0) return image_;
    QImage scaled = image_.scaled(toPixels(width()), toPixels(height()), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(1.0);
    return scaled;
}

void ImageSurface::rebuildImage()
{
    endPainting();
    const QSize logical(toPixels(width()), toPixels(height()));
    QImage next(logical * ratio_, QImage::Format_RGB32);
    next.setDevicePixelRatio(ratio_);
    next.fill(toQColor(backColor()));
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(QPointF(0, 0), image_);  // keep what was drawn where it still fits
    }
    image_ = next;
}

void ImageSurface::resizeImage(double, double)
{
    rebuildImage();
    imageResized();
}

void ImageSurface::fill(Rgb color)
{
    pendingFills_.clear();  // covered by the fill anyway
    stroke_.clear();
    endPainting();
    image_.fill(toQColor(color));
    imageChanged();
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, Rgb color)
{
    const SurfacePoint from{x1, y1};
    if (!stroke_.empty() && color == strokeColor_ && penWidth() == strokeWidth_ && stroke_.back() == from) {
        stroke_.push_back({x2, y2});  // a curve goes on
        return;
    }
    flushStrokes();
    if (const QRect r = qt_painting::axisParallelRect(*this, x1, y1, x2, y2); !r.isEmpty()) {
        fillPixels(r, color);  // a grid or axis line: whole pixels, no antialiasing
    } else {
        stroke_.push_back(from);
        stroke_.push_back({x2, y2});
        strokeColor_ = color;
        strokeWidth_ = penWidth();
    }
    imageChanged();
}

void ImageSurface::fillPixels(const QRect& logical, Rgb color)
{
    const QRect device(QPoint(static_cast<int>(std::floor(logical.left() * ratio_)),
                              static_cast<int>(std::floor(logical.top() * ratio_))),
                       QPoint(static_cast<int>(std::ceil((logical.right() + 1) * ratio_)) - 1,
                              static_cast<int>(std::ceil((logical.bottom() + 1) * ratio_)) - 1));
    const QRect r = device.intersected(image_.rect());
    if (r.isEmpty()) return;
    const QRgb pixel = toQColor(color).rgb();
    if (r.height() > r.width()) {
        pendingFills_.push_back({r, pixel});  // a column: written with the others, row by row
        return;
    }
    flushFills();  // drawn after the columns before it
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + r.left(), row + r.right() + 1, pixel);
    }
}

void ImageSurface::flushFills() const
{
    if (pendingFills_.empty()) return;
    // Row by row over every pending column, in the order they were drawn: a
    // grid's columns written one column at a time would jump a whole image
    // row per pixel, which costs far more than the pixels.
    int top = image_.height(), bottom = -1;
    for (const auto& [r, pixel] : pendingFills_) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
    }
    uchar* const bits = image_.bits();  // once: every call may detach
    const qsizetype stride = image_.bytesPerLine();
    for (int y = top; y <= bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (const auto& [r, pixel] : pendingFills_) {
            if (y < r.top() || y > r.bottom()) continue;
            for (int x = r.left(); x <= r.right(); ++x) row[x] = pixel;
        }
    }
    pendingFills_.clear();
}

void ImageSurface::drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool)
{
    flushStrokes();
    qt_painting::ellipse(painter(), *this, cx, cy, rx, ry, color);
    imageChanged();
}

double ImageSurface::lineHeight() const
{
    return qt_painting::lineHeight(*this);
}

double ImageSurface::textWidth(const std::string& text) const
{
    return qt_painting::textWidth(*this, text);
}

void ImageSurface::drawPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity)
{
    flushStrokes();
    flushFills();
    qt_painting::polygon(painter(), points, color, opacity);
    imageChanged();
}

void ImageSurface::drawText(double x, double y, const std::string& text)
{
    flushStrokes();
    qt_painting::text(painter(), *this, x, y, text);
    imageChanged();
}

void ImageSurface::drawDisc(double cx, double cy, double radius, Rgb color)
{
    flushStrokes();
    qt_painting::disc(painter(), cx, cy, radius, color);
    imageChanged();
}

}  // namespace zel
