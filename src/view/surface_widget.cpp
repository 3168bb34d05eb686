#include "view/surface_widget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace zel {

class SurfaceWidget::Image : public ImageSurface {
public:
    Image(SurfaceWidget* owner, double ratio) : ImageSurface(ratio), owner_(owner) {}

protected:
    void imageChanged() override { owner_->update(); }
    void imageResized() override
    {
        // Rounds up to whole pixels: with 15 twips to a pixel, 1500 twips gives 100 pixels and
        // 1501 gives 101. The 1e-9 keeps a width that is a hair over 1500 from floating-point
        // error at 100.
        owner_->resize(static_cast<int>(std::ceil(width() / kTwipsPerPixel - 1e-9)),
                       static_cast<int>(std::ceil(height() / kTwipsPerPixel - 1e-9)));
        owner_->update();
    }

private:
    SurfaceWidget* owner_;
};

SurfaceWidget::SurfaceWidget(QWidget* parent)
    : QWidget(parent), image_(std::make_unique<Image>(this, devicePixelRatioF()))
{
    // paintEvent fills the whole rect itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves with no button held would not arrive, and the drag logic watching
    // mouseMoved would not see a button being released.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

SurfaceWidget::~SurfaceWidget() = default;

ImageSurface& SurfaceWidget::surface()
{
    return *image_;
}

void SurfaceWidget::paintEvent(QPaintEvent*)
{
    // A move to a screen of another pixel ratio rebuilds the image there.
    if (devicePixelRatioF() != image_->devicePixelRatio()) image_->setDevicePixelRatio(devicePixelRatioF());
    QPainter p(this);
    p.fillRect(rect(), toQColor(image_->backColor()));
    if (!standIn_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Translating before scaling makes the shift count in unscaled widget pixels, with the
        // scale applied about the shifted origin.
        p.translate(standInShift_);
        p.scale(standInScale_, standInScale_);
        p.drawImage(QPointF(0, 0), standIn_);
        return;
    }
    p.drawImage(QPointF(0, 0), image_->image());
}

void SurfaceWidget::setStandIn(const QImage& picture, double scale, double dx, double dy)
{
    standIn_ = picture;
    standInScale_ = scale;
    standInShift_ = QPointF(dx, dy);
    update();
}

void SurfaceWidget::clearStandIn()
{
    if (standIn_.isNull()) return;
    standIn_ = QImage();
    update();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event)
{
    // Positions stay fractional: 10.5 pixels becomes 157.5 twips at 15 twips to a pixel.
    const QPointF p = event->position() * kTwipsPerPixel;
    emit mousePressed(event->button(), p.x(), p.y());
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * kTwipsPerPixel;
    emit mouseMoved(event->buttons(), p.x(), p.y());
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * kTwipsPerPixel;
    emit doubleClicked(p.x(), p.y());
}


}  // namespace zel
