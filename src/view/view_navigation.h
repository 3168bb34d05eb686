#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

#include "view/plot/view_transform.h"
#include "view/surface/surface.h"

namespace zel {

class MainWindow;

// Moving the view with the mouse, for the session: the wheel zooms about
// the pointer (the unit changes as with "+" and "-", in finer steps of 10 %
// a notch, and the point under the pointer stays where it is), dragging with the left button moves the
// view, and "Home" or the pop-up entry "复位视图" brings the origin back to
// the centre of the drawing. Each change goes to the settings, whose
// notification makes the window redraw; the picture before the gesture
// stands in until the window says the redraw has finished.
class ViewNavigation : public QObject {
    Q_OBJECT
public:
    explicit ViewNavigation(MainWindow& window);
    ~ViewNavigation() override;

    // The unit grows by this factor for each notch of the wheel.
    static constexpr double kNotchScale = 1.1;

    // Turning the wheel by `notches` at the surface position `pointer`
    // (twips): positive zooms in, negative out. A touchpad's small turns are
    // fractions of a notch.
    void zoomAbout(SurfacePoint pointer, double notches);
    void resetView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(double shiftX, double shiftY);
    // Applies `change` to the settings as one change. When it changed the
    // view and the window is redrawing, the picture drawn under the view of
    // the gesture's start stands in, mapped to the new view, until the
    // redraw has finished.
    void changeView(const std::function<void()>& change);
    void dropStandIn();

    MainWindow& window_;
    // The drag under way: where the button went down and the shift then.
    bool pressed_ = false;
    bool dragging_ = false;
    SurfacePoint pressedAt_;
    SurfacePoint shiftAtPress_;
    // The picture standing in and the view it was drawn under.
    QImage standIn_;
    std::optional<ViewTransform> standInView_;
};

}  // namespace zel
