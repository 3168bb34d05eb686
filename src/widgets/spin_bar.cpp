/*
 * Wraps QScrollBar with a negated range, so the top end is the largest position. Each user input
 * handler emits aboutToStep before the base class moves the bar.
 */
#include "widgets/spin_bar.h"

#include <algorithm>

namespace zel {

SpinBar::SpinBar(int minimum, int maximum, QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    // Example: positions 1..5 become values -5..-1. Position 5 is value -5, the scroll bar's
    // minimum, which sits at the top.
    setRange(-maximum, -minimum);
    setSingleStep(1);
    setPageStep(1);
    setValue(-minimum);
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit positionChanged(-v); });
}

void SpinBar::setPosition(int position)
{
    // Clamped in positions, before negating.
    setValue(-std::clamp(position, minimumPosition(), maximumPosition()));
}

void SpinBar::mousePressEvent(QMouseEvent* event)
{
    emit aboutToStep();
    QScrollBar::mousePressEvent(event);
}

void SpinBar::keyPressEvent(QKeyEvent* event)
{
    emit aboutToStep();
    QScrollBar::keyPressEvent(event);
}

void SpinBar::wheelEvent(QWheelEvent* event)
{
    emit aboutToStep();
    QScrollBar::wheelEvent(event);
}

}  // namespace zel
