#include "view/analysis_commands.h"

#include <QAction>

#include "view/key_point_overlay.h"
#include "view/key_points_dialog.h"
#include "view/main_menus.h"
#include "view/main_window.h"
#include "view/surface_widget.h"
#include "view/tangent_page.h"

namespace zel {

void installAnalysisCommands(MainWindow& window)
{
    const auto transform = [&window] { return ViewTransform::of(window.drawingSurface().surface(), window.viewSettings()); };
    auto* marks = new KeyPointOverlay(&window.drawingSurface(), transform);
    const auto visible = [transform] {
        const ViewTransform view = transform();
        return XRange{view.toCoordinates(0, 0).x, view.toCoordinates(view.width(), 0).x};
    };
    const auto connectEntry = [&](const char* name, KeyPointsDialog::Mode mode) {
        QAction* entry = window.menus().action(QString::fromUtf8(name));
        entry->setEnabled(true);
        QObject::connect(entry, &QAction::triggered, marks, [&window, marks, visible, mode] {
            showKeyPoints(&window, window.document(), visible(), *marks, mode);
        });
    };
    connectEntry("mnuKeyPoints", KeyPointsDialog::Mode::KeyPoints);
    connectEntry("mnuIntersections", KeyPointsDialog::Mode::Intersections);
    QAction* tangent = window.menus().action(QStringLiteral("mnuTangent"));
    tangent->setEnabled(true);
    QObject::connect(tangent, &QAction::triggered, &window, [&window] { showTangentPage(&window, window.document()); });
}

}  // namespace zel
