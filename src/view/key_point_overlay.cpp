/*
 * Draws key-point marks over the surface widget as a child of it, hidden while it holds no marks.
 * An event filter on the parent keeps it the parent's size. paintEvent maps each mark through
 * transform_ into surface units (twips) and divides by kTwipsPerPixel to draw. It registers every
 * mark as an obstacle first, then places each label through placeLabel against the drawing's
 * obstacles and the labels already placed.
 */
#include "view/key_point_overlay.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/number_text.h"
#include "core/units.h"

namespace zel {

KeyPointOverlay::KeyPointOverlay(QWidget* surface, std::function<ViewTransform()> transform,
                                 std::function<PictureObstacles()> obstacles)
    : QWidget(surface), transform_(std::move(transform)), obstacles_(std::move(obstacles))
{
    setObjectName(QStringLiteral("keyPointMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(surface->size());
    // Watching the surface lets eventFilter copy each of its resizes.
    surface->installEventFilter(this);
    hide();
}

void KeyPointOverlay::setMarks(std::vector<KeyPoint> points)
{
    marks_ = std::move(points);
    // Hidden when empty, and raised so it stays above siblings created after it.
    setVisible(!marks_.empty());
    raise();
    update();
}

QString KeyPointOverlay::label(const KeyPoint& point)
{
    return QStringLiteral("(%1, %2)").arg(QString::fromStdString(formatNumber(point.x, 6)),
                                          QString::fromStdString(formatNumber(point.y, 6)));
}

bool KeyPointOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the parent are followed; every event is still passed on unchanged.
    if (watched == parent() && event->type() == QEvent::Resize) resize(parentWidget()->size());
    return QWidget::eventFilter(watched, event);
}

void KeyPointOverlay::paintEvent(QPaintEvent*)
{
    if (marks_.empty()) return;
    const ViewTransform view = transform_();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPointSize(9);
    p.setFont(font);
    // With no obstacles callback, labels only avoid the marks and each other.
    PictureObstacles placed = obstacles_ ? obstacles_() : PictureObstacles{};
    // The placer works in twips, so the widget's pixel size is converted; the label sizes below
    // are converted the same way.
    const TextBox bounds{0, 0, width() * kTwipsPerPixel, height() * kTwipsPerPixel};
    // The rings first: no label covers another mark.
    for (const KeyPoint& mark : marks_) {
        const SurfacePoint s = view.toSurface(mark.x, mark.y);
        // A disc 5 pixels in radius, a little more than the 4-pixel ring, so labels keep clear of
        // the ring's edge.
        if (std::isfinite(s.x) && std::isfinite(s.y)) placed.discDrawn(s.x, s.y, 5 * kTwipsPerPixel);
    }
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        const KeyPoint& mark = marks_[i];
        // A point that is two things at once (a zero on the y axis) is marked once.
        bool repeated = false;
        // Duplicates need an exact match of both x and y; the first occurrence is drawn, and later
        // ones are skipped entirely.
        for (std::size_t j = 0; j < i; ++j) repeated = repeated || (marks_[j].x == mark.x && marks_[j].y == mark.y);
        if (repeated) continue;
        const SurfacePoint s = view.toSurface(mark.x, mark.y);
        const QPointF at(s.x / kTwipsPerPixel, s.y / kTwipsPerPixel);
        if (!std::isfinite(at.x()) || !std::isfinite(at.y())) continue;
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(at, 4, 4);
        // The coordinates on a light band, so that grid and curves do not hide them.
        const QString text = label(mark);
        QRectF box = p.fontMetrics().boundingRect(text);
        box.adjust(-2, -1, 2, 1);
        const std::optional<TextBox> where = placeLabel(placed, s, box.width() * kTwipsPerPixel,
                                                        box.height() * kTwipsPerPixel, 6 * kTwipsPerPixel, bounds);
        if (!where) continue;  // no room: the ring alone, never a text over another
        // Recording the box keeps every later label off this one.
        placed.addBox(*where);
        box.moveTopLeft(QPointF(where->left / kTwipsPerPixel, where->top / kTwipsPerPixel));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawRect(box);
        p.setPen(QColor(120, 0, 0));
        p.drawText(box, Qt::AlignCenter, text);
    }
}

}  // namespace zel
