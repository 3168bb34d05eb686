/*
 * A vertical QScrollBar that stores the negated position, so its up arrow raises the position.
 */
#include "shell/dialogs/spin_bar.h"

#include <algorithm>

namespace zel {

SpinBar::SpinBar(int minimum, int maximum, QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    // With 1..5, the range is -5..-1 and position 3 is held as -3.
    setRange(-maximum, -minimum);
    setSingleStep(1);
    setPageStep(1);
    setValue(-minimum);
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit positionChanged(-v); });
}

void SpinBar::setPosition(int position)
{
    setValue(-std::clamp(position, minimumPosition(), maximumPosition()));
}

}  // namespace zel
