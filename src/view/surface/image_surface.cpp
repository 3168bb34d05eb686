#include "view/surface/image_surface.h"

#include "view/surface/qt_painting.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zel {

namespace {

int toPixels(double twips)
{
    return std::max(1, static_cast<int>(std::ceil(twips / kTwipsPerPixel - 1e-9)));
}

}  // namespace

ImageSurface::ImageSurface(double devicePixelRatio) : ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
{
    rebuildImage();
}

QPainter& ImageSurface::painter()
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
    flushFills();
    painter_.reset();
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
    endPainting();
    image_.fill(toQColor(color));
    imageChanged();
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, Rgb color)
{
    if (const QRect r = qt_painting::axisParallelRect(*this, x1, y1, x2, y2); !r.isEmpty())
        fillPixels(r, color);
    else
        qt_painting::line(painter(), *this, x1, y1, x2, y2, color);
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

void ImageSurface::drawText(double x, double y, const std::string& text)
{
    qt_painting::text(painter(), *this, x, y, text);
    imageChanged();
}

}  // namespace zel
