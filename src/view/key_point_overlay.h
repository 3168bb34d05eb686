#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "engine/key_points.h"
#include "view/plot/label_placer.h"
#include "view/plot/view_transform.h"

namespace zel {

// Marks over the drawing surface: a small ring at each key point with its
// coordinates beside it, placed by the label placer clear of the drawing's
// texts, dots and curves and of one another. It lies on top of the surface widget, follows its
// size and lets every mouse event through; it draws nothing while it holds
// no marks.
class KeyPointOverlay : public QWidget {
    Q_OBJECT
public:
    // `transform` gives the view transform at the time of painting,
    // `obstacles` what the drawing under the marks shows (none when empty).
    KeyPointOverlay(QWidget* surface, std::function<ViewTransform()> transform,
                    std::function<PictureObstacles()> obstacles = {});

    void setMarks(std::vector<KeyPoint> points);
    void clearMarks() { setMarks({}); }
    const std::vector<KeyPoint>& marks() const { return marks_; }

    // The label written beside a mark: "(x, y)" with six significant digits.
    static QString label(const KeyPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<ViewTransform()> transform_;
    std::function<PictureObstacles()> obstacles_;
    std::vector<KeyPoint> marks_;
};

}  // namespace zel
