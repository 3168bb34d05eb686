#include "view/surface/image_surface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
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

namespace {

int toPixels(double twips)
{
    return std::max(1, static_cast<int>(std::ceil(twips / kTwipsPerPixel - 1e-9)));
}

// Painter coordinates in twips: one unit is one twip.
const QTransform kTwips = QTransform::fromScale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);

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
    QPainter& p = painter();
    p.setTransform(kTwips);
    QPen pen(toQColor(color), penWidth() * kTwipsPerPixel);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    imageChanged();
}

void ImageSurface::drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool)
{
    QPainter& p = painter();
    p.setTransform(kTwips);
    p.setPen(QPen(toQColor(color), penWidth() * kTwipsPerPixel));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), rx, ry);
    imageChanged();
}

QFont ImageSurface::currentFont() const
{
    QFont font = QGuiApplication::font();
    // Points at 96 logical dots per inch; text is drawn in logical pixels.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize() * 96.0 / 72.0))));
    font.setBold(bold());
    return font;
}

double ImageSurface::lineHeight() const
{
    return QFontMetricsF(currentFont()).height() * kTwipsPerPixel;
}

double ImageSurface::textWidth(const std::string& text) const
{
    return QFontMetricsF(currentFont()).horizontalAdvance(QString::fromStdString(text)) * kTwipsPerPixel;
}

void ImageSurface::drawText(double x, double y, const std::string& text)
{
    const QString qtext = QString::fromStdString(text);
    QPainter& p = painter();
    p.resetTransform();  // text is laid out in logical pixels
    const QFont font = currentFont();
    p.setFont(font);
    const QFontMetricsF metrics(font);
    const QPointF corner(x / kTwipsPerPixel, y / kTwipsPerPixel);
    if (!transparentText()) {
        const QRectF box(corner, QSizeF(metrics.horizontalAdvance(qtext), metrics.height()));
        p.fillRect(box, toQColor(backColor()));
    }
    p.setPen(toQColor(textColor()));
    p.drawText(corner + QPointF(0, metrics.ascent()), qtext);
    imageChanged();
}

}  // namespace zel
