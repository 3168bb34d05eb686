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

// A painter in twips: one unit of the painter's coordinates is one twip.
class TwipPainter : public QPainter {
public:
    explicit TwipPainter(QImage* image) : QPainter(image)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::TextAntialiasing);
        scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    }
};

}  // namespace

ImageSurface::ImageSurface(double devicePixelRatio) : ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
{
    rebuildImage();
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
    if (ratio_ == 1.0) return image_;
    QImage scaled = image_.scaled(toPixels(width()), toPixels(height()), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(1.0);
    return scaled;
}

void ImageSurface::rebuildImage()
{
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
    image_.fill(toQColor(color));
    imageChanged();
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, Rgb color)
{
    TwipPainter p(&image_);
    QPen pen(toQColor(color), penWidth() * kTwipsPerPixel);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    p.end();
    imageChanged();
}

void ImageSurface::drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool)
{
    TwipPainter p(&image_);
    p.setPen(QPen(toQColor(color), penWidth() * kTwipsPerPixel));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), rx, ry);
    p.end();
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
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing);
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
    p.end();
    imageChanged();
}

}  // namespace zel
