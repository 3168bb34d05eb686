#include "view/view_navigation.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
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
    SurfaceWidget& surface = window.drawingSurface();
    connect(&surface, &SurfaceWidget::mousePressed, this, [this](Qt::MouseButton button, double x, double y) {
        // Only a left press arms a drag. The origin shift at the press is kept, so each move sets
        // the shift from the total distance moved rather than adding up steps.
        pressed_ = button == Qt::LeftButton;
        dragging_ = false;
        pressedAt_ = {x, y};
        shiftAtPress_ = {window_.viewSettings().OriginShiftX, window_.viewSettings().OriginShiftY};
    });
    connect(&surface, &SurfaceWidget::mouseMoved, this, [this](Qt::MouseButtons buttons, double x, double y) {
        // A move without exactly the left button disarms the drag until the next press.
        if (!pressed_ || buttons != Qt::LeftButton) {
            pressed_ = pressed_ && buttons == Qt::LeftButton;
            return;
        }
        const double dx = x - pressedAt_.x, dy = y - pressedAt_.y;
        // The threshold applies only before dragging starts: with 15 twips to a pixel, 45 twips is
        // the limit, so a move of (30, 30) gives about 42.4 and is ignored, while (40, 30) gives
        // 50 and starts the drag.
        if (!dragging_ && std::hypot(dx, dy) < kDragStart) return;
        dragging_ = true;
        moveTo(shiftAtPress_.x + dx, shiftAtPress_.y + dy);
    });
    surface.installEventFilter(this);
    // The application-wide filter lets the Home key be seen in any widget of the main window.
    qApp->installEventFilter(this);

    QAction* reset = window.menus().action(QStringLiteral("popResetView"));
    reset->setEnabled(true);
    connect(reset, &QAction::triggered, this, &ViewNavigation::resetView);
    connect(&window, &MainWindow::drawingFinished, this, &ViewNavigation::dropStandIn);
}

ViewNavigation::~ViewNavigation()
{
    // The application outlives this object, so its filter has to be removed here.
    qApp->removeEventFilter(this);
}

void ViewNavigation::moveTo(double shiftX, double shiftY)
{
    const ViewSettings& s = window_.viewSettings();
    // An unchanged shift skips the change and the redraw it would start.
    if (shiftX == s.OriginShiftX && shiftY == s.OriginShiftY) return;
    changeView([&] { window_.settings().setOriginShift(shiftX, shiftY); });
}

void ViewNavigation::changeView(const std::function<void()>& change)
{
    SurfaceWidget& widget = window_.drawingSurface();
    const ViewSettings before = window_.viewSettings();
    const ViewTransform beforeView = ViewTransform::of(widget.surface(), before);
    // The picture shown now (a pass still drawing shows what it has), taken
    // before the change: the redraw it brings repaints the surface at once.
    QImage shown = standInView_ ? QImage() : widget.surface().image().copy();
    window_.settings().change(change);
    if (window_.viewSettings() == before) return;
    if (!window_.drawing()) {
        dropStandIn();  // a drawing without items is finished at once
        return;
    }
    if (!standInView_) {
        standIn_ = std::move(shown);
        standInView_ = beforeView;
    }
    const ImageMapping m =
        ImageMapping::between(*standInView_, ViewTransform::of(widget.surface(), window_.viewSettings()));
    widget.setStandIn(standIn_, m.scale, m.dx, m.dy);
}

void ViewNavigation::dropStandIn()
{
    if (!standInView_ && !window_.drawingSurface().hasStandIn()) return;
    standInView_.reset();
    standIn_ = QImage();
    window_.drawingSurface().clearStandIn();
}

void ViewNavigation::zoomAbout(SurfacePoint pointer, double notches)
{
    // Taken before the zoom so the shift can keep the same point under the pointer.
    const ViewTransform before = ViewTransform::of(window_.drawingSurface().surface(), window_.viewSettings());
    changeView([&] {
        // The unit and the shift that keeps the point under the pointer are
        // one change: one redraw.
        if (!window_.settings().zoomBy(std::pow(kNotchScale, notches))) return;
        const SurfacePoint shift = before.shiftZoomedAbout(pointer, window_.viewSettings().gridStep());
        window_.settings().setOriginShift(shift.x, shift.y);
    });
}

void ViewNavigation::resetView()
{
    // Only the origin shift goes back to zero; the zoom stays as it is.
    changeView([this] { window_.settings().setOriginShift(0, 0); });
}

bool ViewNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_.drawingSurface() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A notch of a mouse wheel is 120; a touchpad sends smaller turns.
        const double notches = wheel->angleDelta().y() / 120.0;
        const QPointF at = wheel->position() * kTwipsPerPixel;
        // The wheel event is consumed even when its vertical turn is zero, such as a purely
        // sideways scroll.
        if (notches != 0) zoomAbout({at.x(), at.y()}, notches);
        return true;
    }
    // Only key presses in widgets whose window is the main window reset the view; other windows
    // keep their Home key.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Home) {
        resetView();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zel
