#include "view/view_navigation.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "view/main_menus.h"
#include "view/main_window.h"
#include "view/plot/image_mapping.h"
#include "view/plot/view_transform.h"
#include "view/surface_widget.h"

namespace zel {

namespace {

// A press becomes a drag once the pointer has moved this far (3 pixels).
constexpr double kDragStart = 3 * kTwipsPerPixel;

}  // namespace

ViewNavigation::ViewNavigation(MainWindow& window) : QObject(&window), window_(window)
{
    SurfaceWidget& surface = window.picMain();
    connect(&surface, &SurfaceWidget::mousePressed, this, [this](Qt::MouseButton button, double x, double y) {
        pressed_ = button == Qt::LeftButton;
        dragging_ = false;
        pressedAt_ = {x, y};
        shiftAtPress_ = {window_.viewSettings().OriginShiftX, window_.viewSettings().OriginShiftY};
    });
    connect(&surface, &SurfaceWidget::mouseMoved, this, [this](Qt::MouseButtons buttons, double x, double y) {
        if (!pressed_ || buttons != Qt::LeftButton) {
            pressed_ = pressed_ && buttons == Qt::LeftButton;
            return;
        }
        const double dx = x - pressedAt_.x, dy = y - pressedAt_.y;
        if (!dragging_ && std::hypot(dx, dy) < kDragStart) return;
        dragging_ = true;
        moveTo(shiftAtPress_.x + dx, shiftAtPress_.y + dy);
    });
    surface.installEventFilter(this);
    qApp->installEventFilter(this);

    QAction* reset = window.menus().action(QStringLiteral("popResetView"));
    reset->setEnabled(true);
    connect(reset, &QAction::triggered, this, &ViewNavigation::resetView);
}

ViewNavigation::~ViewNavigation()
{
    qApp->removeEventFilter(this);
}

void ViewNavigation::moveTo(double shiftX, double shiftY)
{
    const ViewSettings& s = window_.viewSettings();
    if (shiftX == s.OriginShiftX && shiftY == s.OriginShiftY) return;
    const ViewTransform before = ViewTransform::of(window_.picMain().surface(), s);
    window_.settings().setOriginShift(shiftX, shiftY);
    redrawFrom(before);
}

void ViewNavigation::redrawFrom(const ViewTransform& before)
{
    SurfaceWidget& widget = window_.picMain();
    if (!standInView_) {
        // The picture shown now; a pass still drawing shows what it has.
        standIn_ = widget.surface().image().copy();
        standInView_ = before;
    }
    const ImageMapping m =
        ImageMapping::between(*standInView_, ViewTransform::of(widget.surface(), window_.viewSettings()));
    widget.setStandIn(standIn_, m.scale, m.dx, m.dy);
    window_.ReDraw();
    if (!drawnCheck_) {
        drawnCheck_ = new QTimer(this);
        drawnCheck_->setInterval(15);
        connect(drawnCheck_, &QTimer::timeout, this, &ViewNavigation::dropStandInWhenDrawn);
    }
    drawnCheck_->start();
    dropStandInWhenDrawn();  // a drawing without items is finished at once
}

void ViewNavigation::dropStandInWhenDrawn()
{
    if (window_.drawing()) return;
    drawnCheck_->stop();
    standInView_.reset();
    standIn_ = QImage();
    window_.picMain().clearStandIn();
}

void ViewNavigation::zoomAbout(SurfacePoint pointer, double notches)
{
    const ViewTransform before = ViewTransform::of(window_.picMain().surface(), window_.viewSettings());
    if (!window_.settings().zoomBy(std::pow(kNotchScale, notches))) return;
    const double step = window_.viewSettings().gridStep();
    const SurfacePoint shift = before.shiftZoomedAbout(pointer, step);
    window_.settings().setOriginShift(shift.x, shift.y);
    redrawFrom(before);
}

void ViewNavigation::resetView()
{
    const ViewTransform before = ViewTransform::of(window_.picMain().surface(), window_.viewSettings());
    window_.settings().setOriginShift(0, 0);
    redrawFrom(before);
}

bool ViewNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_.picMain() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A notch of a mouse wheel is 120; a touchpad sends smaller turns.
        const double notches = wheel->angleDelta().y() / 120.0;
        const QPointF at = wheel->position() * kTwipsPerPixel;
        if (notches != 0) zoomAbout({at.x(), at.y()}, notches);
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Home) {
        resetView();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zel
