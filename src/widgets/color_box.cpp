/*
 * A sunken, focusable swatch that paints its colour and asks the dialogs object for a new one on a
 * left click released inside it or on a bare Space. Only a picked colour that differs from the
 * current one is stored and signalled. setColor repaints only on a change and emits nothing, so a
 * caller can set it without echoing the signal.
 */
#include "widgets/color_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/standard_dialogs.h"

namespace zel {

ColorBox::ColorBox(StandardDialogs& dialogs, QWidget* parent) : QFrame(parent), dialogs_(dialogs)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColorBox::setColor(Rgb color)
{
    if (color == color_) return;
    color_ = color;
    update();
}

QSize ColorBox::sizeHint() const
{
    return {48, 22};
}

void ColorBox::pick()
{
    const std::optional<Rgb> picked = dialogs_.pickColor(this, color_);
    // A cancelled picker (no value) or the same colour changes nothing and emits nothing.
    if (!picked || *picked == color_) return;
    setColor(*picked);
    emit colorChanged(color_);
}

void ColorBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(redOf(color_), greenOf(color_), blueOf(color_)));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // The dotted focus mark is drawn inset within the painted contents.
        painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
    }
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the box drops the click, as on a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        pick();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void ColorBox::keyPressEvent(QKeyEvent* event)
{
    // Space, as on a button; Enter is left to the dialog's default button.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        event->accept();
        pick();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace zel
