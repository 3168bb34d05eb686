/*
 * Follows the pointer over the drawing surface, showing either its plain coordinates or, when it
 * snaps to a curve, that curve's text in a status-bar panel, with a ring marker at the snap point.
 * The traced curves are rebuilt from the document's table lazily, on the first move after any
 * document change. A document change or the pointer leaving the surface clears the panel and hides
 * the marker.
 */
#include "view/pointer_trace.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "view/main_status_bar.h"
#include "view/main_window.h"
#include "view/surface_widget.h"

namespace zel {

// The ring on the curve where the pointer snapped to it.
class TraceMarker : public QWidget {
public:
    explicit TraceMarker(QWidget* surface) : QWidget(surface)
    {
        setObjectName(QStringLiteral("traceMarker"));
        // Pointer events pass through the ring to the surface beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        resize(kSize, kSize);
        hide();
    }
    void showAt(CoordinatePoint point, QPointF pixel)
    {
        point_ = point;
        // Centres the 13-pixel ring on the pixel (kSize / 2 = 6).
        move(static_cast<int>(std::lround(pixel.x())) - kSize / 2, static_cast<int>(std::lround(pixel.y())) - kSize / 2);
        show();
        raise();
    }
    std::optional<CoordinatePoint> point() const
    {
        // A hidden ring means the last move did not snap.
        if (!isVisible()) return std::nullopt;
        return point_;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A black ring with a thinner white ring inside it.
        p.setPen(QPen(QColor(0, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, kSize - 4, kSize - 4));
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.drawEllipse(QRectF(4, 4, kSize - 8, kSize - 8));
    }

private:
    static constexpr int kSize = 13;
    CoordinatePoint point_;
};

PointerTrace::PointerTrace(MainWindow& window)
    : QObject(&window), window_(window), panel_(new QLabel(&window.mainStatusBar())),
      marker_(new TraceMarker(&window.drawingSurface()))
{
    panel_->setObjectName(QStringLiteral("statusTrace"));
    panel_->setMinimumWidth(120);
    window.mainStatusBar().insertWidget(1, panel_);  // right of the messages
    // Curves are only marked stale here; rebuilding waits for the next move.
    window.document().subscribe([this](const DrawingChange&) {
        curvesStale_ = true;
        clear();
    });
    SurfaceWidget& surface = window.drawingSurface();
    connect(&surface, &SurfaceWidget::mouseMoved, this, [this](Qt::MouseButtons buttons, double x, double y) {
        // Moves with other buttons held are not traced.
        if (buttons == Qt::NoButton || buttons == Qt::LeftButton) follow(x, y);
    });
    surface.installEventFilter(this);
}

QString PointerTrace::text() const
{
    return panel_->text();
}

std::optional<CoordinatePoint> PointerTrace::marker() const
{
    return marker_->point();
}

void PointerTrace::follow(double sx, double sy)
{
    if (curvesStale_) {
        curves_ = traceCurvesOf(window_.document().table());
        curvesStale_ = false;
    }
    const ViewTransform view = ViewTransform::of(window_.drawingSurface().surface(), window_.viewSettings());
    const std::optional<TraceHit> hit = snapToCurve(view, {sx, sy}, curves_);
    if (!hit) {
        marker_->hide();
        // Without a snap the ring goes away and the panel shows the raw pointer coordinates.
        panel_->setText(QString::fromStdString(pointerText(view.toCoordinates(sx, sy), view)));
        return;
    }
    const TraceCurve* curve = nullptr;
    // Finds the curve of the hit item; the last match wins.
    for (const TraceCurve& c : curves_)
        if (c.item == hit->item) curve = &c;
    const std::string line = window_.document().item(hit->item).listLine();
    panel_->setText(QString::fromStdString(traceText(*hit, *curve, line, view)));
    const SurfacePoint at = view.toSurface(hit->x, hit->y);
    // The snap point is turned from twips into pixels to place the widget.
    marker_->showAt({hit->x, hit->y}, QPointF(at.x / kTwipsPerPixel, at.y / kTwipsPerPixel));
}

void PointerTrace::clear()
{
    marker_->hide();
    panel_->clear();
}

bool PointerTrace::eventFilter(QObject* watched, QEvent* event)
{
    // The event still goes on to the base filter, so the surface receives it as usual.
    if (watched == &window_.drawingSurface() && event->type() == QEvent::Leave) clear();
    return QObject::eventFilter(watched, event);
}

}  // namespace zel
