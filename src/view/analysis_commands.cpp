#include "view/analysis_commands.h"

#include <QAction>
#include <QPointer>
#include <memory>

#include "view/analysis_panel.h"
#include "view/key_point_overlay.h"
#include "view/key_points_dialog.h"
#include "view/main_menus.h"
#include "view/main_window.h"
#include "view/surface_widget.h"

namespace zel {

void installAnalysisCommands(MainWindow& window)
{
    const auto transform = [&window] { return ViewTransform::of(window.drawingSurface().surface(), window.viewSettings()); };
    auto* marks = new KeyPointOverlay(&window.drawingSurface(), transform);
    const auto visible = [transform] {
        const ViewTransform view = transform();
        return XRange{view.toCoordinates(0, 0).x, view.toCoordinates(view.width(), 0).x};
    };
    // One page of points at a time, as the marks on the drawing are one set:
    // opening either command again replaces it with a fresh one.
    auto page = std::make_shared<QPointer<KeyPointsDialog>>();
    const auto connectEntry = [&](const char* name, KeyPointsDialog::Mode mode) {
        QAction* entry = window.menus().action(QString::fromUtf8(name));
        entry->setEnabled(true);
        QObject::connect(entry, &QAction::triggered, marks, [&window, marks, visible, mode, page] {
            delete page->data();
            *page = new KeyPointsDialog(&window.analysisPanel(), window.document(), visible(), *marks, mode);
            window.analysisPanel().showPage(*page, (*page)->title());
        });
    };
    connectEntry("mnuKeyPoints", KeyPointsDialog::Mode::KeyPoints);
    connectEntry("mnuIntersections", KeyPointsDialog::Mode::Intersections);
    // The page follows the drawing and the view while it is open.
    window.document().subscribe([page](const DrawingChange&) {
        if (*page) (*page)->documentChanged();
    });
    QObject::connect(&window, &MainWindow::drawingFinished, marks, [page, visible] {
        if (*page) (*page)->setVisibleRange(visible());
    });
}

}  // namespace zel
