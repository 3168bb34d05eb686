#pragma once

#include <QFrame>

#include "core/colour.h"

namespace zel {

class StandardDialogs;

// A clickable colour swatch. A click (or Space while it has the focus)
// opens the colour picker on the box's own colour; the picked colour
// becomes the box's colour, and cancelling leaves it unchanged.
class ColorBox : public QFrame {
    Q_OBJECT
public:
    explicit ColorBox(StandardDialogs& dialogs, QWidget* parent = nullptr);

    Rgb color() const { return color_; }
    // Shows `color`; emits nothing.
    void setColor(Rgb color);

    QSize sizeHint() const override;

public slots:
    // Opens the picker as a click does.
    void pick();

signals:
    // The user picked a colour different from the one shown.
    void colorChanged(Rgb color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    StandardDialogs& dialogs_;
    Rgb color_ = rgb(0, 0, 0);
};

}  // namespace zel
