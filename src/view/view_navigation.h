#pragma once

#include <QImage>
#include <QObject>
#include <optional>

class QTimer;

#include "view/plot/view_transform.h"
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
    // Redraws after a change of the view from `before`: the picture drawn
    // under the view of the gesture's start stands in, mapped to the new
    // view, until the new picture is finished.
    void redrawFrom(const ViewTransform& before);
    void dropStandInWhenDrawn();

    MainWindow& window_;
    // The drag under way: where the button went down and the shift then.
    bool pressed_ = false;
    bool dragging_ = false;
    SurfacePoint pressedAt_;
    SurfacePoint shiftAtPress_;
    // The picture standing in and the view it was drawn under.
    QImage standIn_;
    std::optional<ViewTransform> standInView_;
    QTimer* drawnCheck_ = nullptr;
};

}  // namespace zel
