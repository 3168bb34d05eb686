#include "view/analysis_commands.h"

#include <QAction>
#include <QPointer>
#include <memory>

#include "document/drawing_document.h"
#include "document/point_row.h"
#include "tools/ui/value_table_page.h"
#include "view/analysis_panel.h"
#include "view/key_point_overlay.h"
#include "view/key_points_dialog.h"
#include "view/linear_program_page.h"
#include "view/main_menus.h"
#include "view/main_window.h"
#include "view/surface_widget.h"
#include "view/tangent_page.h"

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

// "数值表(&T)..." and "切线(&G)...": pages of the side panel, one each, kept
// while the program runs.
void connectValueTable(MainWindow& window)
{
    QAction* entry = window.menus().action(QStringLiteral("mnuValueTable"));
    entry->setEnabled(true);
    auto page = std::make_shared<QPointer<ValueTablePage>>();
    QObject::connect(entry, &QAction::triggered, &window, [&window, page] {
        const bool fresh = !*page;
        if (fresh) *page = new ValueTablePage(window.document(), &window.analysisPanel());
        window.analysisPanel().showPage(*page, QStringLiteral("数值表"));
        if (fresh) (*page)->list();  // the table of the first function at once
    });
}

void connectTangent(MainWindow& window)
{
    QAction* entry = window.menus().action(QStringLiteral("mnuTangent"));
    entry->setEnabled(true);
    auto page = std::make_shared<QPointer<TangentPage>>();
    QObject::connect(entry, &QAction::triggered, &window, [&window, page] {
        if (!*page) *page = new TangentPage(window.document(), &window.analysisPanel());
        window.analysisPanel().showPage(*page, QStringLiteral("切线"));
    });
}

// "线性规划(&L)...": the corners and optimum of a region of linear
// inequalities, a page of the side panel.
void connectLinearProgram(MainWindow& window)
{
    QAction* entry = window.menus().action(QStringLiteral("mnuLinearProgram"));
    entry->setEnabled(true);
    auto page = std::make_shared<QPointer<LinearProgramPage>>();
    QObject::connect(entry, &QAction::triggered, &window, [&window, page] {
        if (!*page) *page = new LinearProgramPage(window.document(), &window.analysisPanel());
        (*page)->refreshRegions();
        window.analysisPanel().showPage(*page, QStringLiteral("线性规划"));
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
    // One page of points at a time, as the marks on the drawing are one set:
    // opening either command again replaces it with a fresh one.
    auto page = std::make_shared<QPointer<KeyPointsDialog>>();
    const auto connectEntry = [&](const char* name, KeyPointsDialog::Mode mode) {
        QAction* entry = window.menus().action(QString::fromUtf8(name));
        entry->setEnabled(true);
        QObject::connect(entry, &QAction::triggered, marks, [&window, marks, visible, mode, page] {
            delete page->data();
            *page = new KeyPointsDialog(&window.analysisPanel(), window.document(), visible(), *marks, mode);
            (*page)->setPin([&window](const KeyPoint& point) { pinKeyPoint(window.document(), point); });
            window.analysisPanel().showPage(*page, (*page)->title());
        });
    };
    connectEntry("mnuKeyPoints", KeyPointsDialog::Mode::KeyPoints);
    connectEntry("mnuIntersections", KeyPointsDialog::Mode::Intersections);
    connectValueTable(window);
    connectTangent(window);
    connectLinearProgram(window);
    // The page follows the drawing and the view while it is open.
    window.document().subscribe([page](const DrawingChange&) {
        if (*page) (*page)->documentChanged();
    });
    QObject::connect(&window, &MainWindow::drawingFinished, marks, [page, visible] {
        if (*page) (*page)->setVisibleRange(visible());
    });
}

}  // namespace zel
