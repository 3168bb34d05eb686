#include "view/analysis_commands.h"

#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <memory>

#include "document/drawing_document.h"
#include "document/point_row.h"
#include "tools/ui/value_table_page.h"
#include "view/beside_placement.h"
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

namespace {

QList<QRect> screenAreas()
{
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens << screen->availableGeometry();
    return screens;
}

// "数值表(&T)...": the value table in a tool window of its own beside the
// main window, never modal; one window, kept while the program runs, shown
// again where it was left.
void connectValueTable(MainWindow& window)
{
    QAction* entry = window.menus().action(QStringLiteral("mnuValueTable"));
    entry->setEnabled(true);
    auto page = std::make_shared<QPointer<ValueTablePage>>();
    QObject::connect(entry, &QAction::triggered, &window, [&window, page] {
        if (!*page) {
            *page = new ValueTablePage(window.document(), &window);
            (*page)->setWindowFlags(Qt::Tool);
            (*page)->move(placeBeside(window.frameGeometry(), (*page)->size(), screenAreas()).topLeft());
            (*page)->list();  // the table of the first function at once
        }
        (*page)->show();
        (*page)->raise();
        (*page)->activateWindow();
    });
}

}  // namespace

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
    connectValueTable(window);
}

}  // namespace zel
