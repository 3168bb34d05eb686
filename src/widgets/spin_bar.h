#pragma once

#include <QScrollBar>

namespace zel {

// The small vertical scroll bar beside a width or step box, used as a spin
// control: it holds a whole position from `minimum` to `maximum`, the upper
// arrow increases it and the handle stands higher for larger positions.
// Read and set it through position(); the scroll bar's own value is the
// negated position.
class SpinBar : public QScrollBar {
    Q_OBJECT
public:
    SpinBar(int minimum, int maximum, QWidget* parent = nullptr);

    int position() const { return -value(); }
    // Kept within the range; emits positionChanged when it moves.
    void setPosition(int position);
    int minimumPosition() const { return -QScrollBar::maximum(); }
    int maximumPosition() const { return -QScrollBar::minimum(); }

signals:
    // Every change of the position, by the user or by setPosition.
    void positionChanged(int position);
    // The user is about to move the bar (mouse, key or wheel), before it
    // moves: the owner finishes a text still being typed in its box, so the
    // step starts from that text's position.
    void aboutToStep();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace zel
