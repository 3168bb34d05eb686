#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "view/plot/curve_trace.h"

class QLabel;

namespace zel {

class MainWindow;
class TraceMarker;

// The live read-out of the pointer over the drawing, in a panel of its own
// in the status bar (the read-out on a pressed button keeps its panel):
// the pointer's coordinates, or, within 8 pixels of a visible function
// curve, the nearest curve's line and its point "(x, f(x))" with a marker
// on the curve. Leaving the drawing clears it.
class PointerTrace : public QObject {
    Q_OBJECT
public:
    explicit PointerTrace(MainWindow& window);

    QString text() const;
    // Where the marker sits, while it is shown.
    std::optional<CoordinatePoint> marker() const;

    // The pointer at surface position (sx, sy), in twips.
    void follow(double sx, double sy);
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& window_;
    QLabel* panel_;
    TraceMarker* marker_;
    std::vector<TraceCurve> curves_;
    bool curvesStale_ = true;
};

}  // namespace zel
