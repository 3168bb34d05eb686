#pragma once

#include <QObject>

#include "view/surface/surface.h"

namespace zel {

class MainWindow;

// Moving the view with the mouse, for the session: the wheel zooms about
// the pointer (the unit steps as with "+" and "-", and the point under the
// pointer stays where it is), dragging with the left button moves the
// view, and "Home" or the pop-up entry "复位视图" brings the origin back to
// the centre of the drawing. Each change redraws.
class ViewNavigation : public QObject {
    Q_OBJECT
public:
    explicit ViewNavigation(MainWindow& window);
    ~ViewNavigation() override;

    // One notch of the wheel at the surface position `pointer` (twips):
    // +1 zooms in, -1 out.
    void zoomAbout(SurfacePoint pointer, int notches);
    void resetView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(double shiftX, double shiftY);

    MainWindow& window_;
    // The drag under way: where the button went down and the shift then.
    bool pressed_ = false;
    bool dragging_ = false;
    SurfacePoint pressedAt_;
    SurfacePoint shiftAtPress_;
};

}  // namespace zel
