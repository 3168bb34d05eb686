#include "view/surface/image_surface.h"

#include "view/surface/qt_painting.h"

#include <QPainter>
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
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return *painter_;
}

void ImageSurface::endPainting() const
{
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
    endPainting();
    image_.fill(toQColor(color));
    imageChanged();
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, Rgb color)
{
    qt_painting::line(painter(), *this, x1, y1, x2, y2, color);
    imageChanged();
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
