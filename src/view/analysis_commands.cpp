#include "view/analysis_commands.h"

#include <QAction>

#include "view/key_point_overlay.h"
#include "view/key_points_dialog.h"
#include "view/linear_program_page.h"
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
    const auto connectEntry = [&](const char* name, KeyPointsDialog::Mode mode) {
        QAction* entry = window.menus().action(QString::fromUtf8(name));
        entry->setEnabled(true);
        QObject::connect(entry, &QAction::triggered, marks, [&window, marks, visible, mode] {
            showKeyPoints(&window, window.document(), visible(), *marks, mode);
        });
    };
    connectEntry("mnuKeyPoints", KeyPointsDialog::Mode::KeyPoints);
    connectEntry("mnuIntersections", KeyPointsDialog::Mode::Intersections);

    // Linear programming: a page in a tool window beside the main window,
    // never over the drawing and never modal; built once, shown again.
    QAction* program = window.menus().action(QStringLiteral("mnuLinearProgram"));
    program->setEnabled(true);
    QObject::connect(program, &QAction::triggered, &window, [&window] {
        auto* page = window.findChild<LinearProgramPage*>(QStringLiteral("pageLinearProgram"));
        if (!page) {
            page = new LinearProgramPage(window.document(), &window);
            page->setWindowFlag(Qt::Tool);
            page->setWindowTitle(QStringLiteral("线性规划"));
        }
        page->refreshRegions();
        const QRect frame = window.frameGeometry();
        page->move(frame.right() + 8, frame.top());
        page->show();
        page->raise();
    });
}

}  // namespace zel
