#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <memory>

#include "view/surface/image_surface.h"

namespace zel {

// The widget that shows the program's surface. Its size follows the
// surface's size; mouse events are reported in twips.
class SurfaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceWidget(QWidget* parent = nullptr);
    ~SurfaceWidget() override;

    ImageSurface& surface();

    // Shows `picture` (the surface's image before a change of the view),
    // scaled by `scale` and moved by (dx, dy) pixels, in place of the
    // surface until clearStandIn(): the old picture follows the mouse while
    // the new one is drawn.
    void setStandIn(const QImage& picture, double scale, double dx, double dy);
    void clearStandIn();
    bool hasStandIn() const { return !standIn_.isNull(); }

signals:
    void mousePressed(Qt::MouseButton button, double x, double y);
    void mouseMoved(Qt::MouseButtons buttons, double x, double y);
    void doubleClicked(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Image;
    std::unique_ptr<Image> image_;
    QImage standIn_;
    double standInScale_ = 1;
    QPointF standInShift_;
};

}  // namespace zel
