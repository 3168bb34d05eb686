#pragma once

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
};

}  // namespace zel
