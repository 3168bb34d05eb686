#include "view/analysis_commands.h"

#include <QAction>

#include "document/drawing_document.h"
#include "document/point_row.h"
#include "view/key_point_overlay.h"
#include "view/key_points_dialog.h"
#include "view/main_menus.h"
#include "view/main_window.h"
#include "view/surface_widget.h"

namespace zel {

void pinKeyPoint(DrawingDocument& document, const KeyPoint& point)
{
    if (document.full()) return;
    RowValues row = document.newRow();
    writePointRow(row, pinnedPoint(document.table(), point.x, point.y), false, kPinnedPointColour,
                  document.count() + 1);
    document.add(row);
}

void installAnalysisCommands(MainWindow& window)
{
    const auto transform = [&window] { return ViewTransform::of(window.drawingSurface().surface(), window.viewSettings()); };
    auto* marks = new KeyPointOverlay(&window.drawingSurface(), transform,
                                      [&window] { return window.pictureObstacles(); });
    const auto visible = [transform] {
        const ViewTransform view = transform();
        return XRange{view.toCoordinates(0, 0).x, view.toCoordinates(view.width(), 0).x};
    };
    const auto connectEntry = [&](const char* name, KeyPointsDialog::Mode mode) {
        QAction* entry = window.menus().action(QString::fromUtf8(name));
        entry->setEnabled(true);
        QObject::connect(entry, &QAction::triggered, marks, [&window, marks, visible, mode] {
            showKeyPoints(&window, window.document(), visible(), *marks, mode,
                          [&window](const KeyPoint& point) { pinKeyPoint(window.document(), point); });
        });
    };
    connectEntry("mnuKeyPoints", KeyPointsDialog::Mode::KeyPoints);
    connectEntry("mnuIntersections", KeyPointsDialog::Mode::Intersections);
}

}  // namespace zel
