/*
 * Turns pointer and key input on the main window into navigation. The surface's signals give the
 * status-bar read-out, the pop-up menu and the function list. An application-wide event filter
 * catches right clicks on the surface and the space, "+" and "-" keys typed in any widget of the
 * window. The filter is installed in the constructor and removed in the destructor.
 */
#include "view/main_navigation.h"

#include <QApplication>
#include <QCursor>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "widgets/modal_runner.h"
#include "view/main_menus.h"
#include "view/main_status_bar.h"
#include "view/main_window.h"
#include "view/pointer_readout.h"
#include "view/surface_widget.h"

namespace zel {

MainNavigation::MainNavigation(MainWindow& window, std::function<void()> showFunctionList)
    : QObject(&window), window_(window), showFunctionList_(std::move(showFunctionList))
{
    SurfaceWidget& surface = window_.drawingSurface();
    connect(&surface, &SurfaceWidget::mousePressed, this,
            [this](Qt::MouseButton, double x, double y) { readOut(x, y); });
    connect(&surface, &SurfaceWidget::mouseMoved, this, [this, &surface](Qt::MouseButtons buttons, double x, double y) {
        // Reacts only when the right button is the only button held; right and left together do
        // nothing.
        if (buttons != Qt::RightButton) return;
        // The surface reports positions in twips. Dividing by kTwipsPerPixel gives widget pixels,
        // truncated toward zero, and mapToGlobal turns these into screen coordinates for the menu.
        const QPoint local(static_cast<int>(x / kTwipsPerPixel), static_cast<int>(y / kTwipsPerPixel));
        runPopup(*window_.menus().popup(), surface.mapToGlobal(local));
    });
    connect(&surface, &SurfaceWidget::doubleClicked, this, [this](double, double) {
        if (showFunctionList_) showFunctionList_();
    });
    // The filter goes on qApp rather than on the surface, so it sees key presses whichever widget
    // has the focus.
    qApp->installEventFilter(this);
}

MainNavigation::~MainNavigation()
{
    qApp->removeEventFilter(this);
}

void MainNavigation::readOut(double x, double y)
{
    const Surface& surface = window_.drawingSurface().surface();
    // Measured from the origin wherever the view has moved it.
    const ViewSettings& settings = window_.viewSettings();
    window_.mainStatusBar().setMessage(QString::fromStdString(pointerReadout(
        x - settings.OriginShiftX, y - settings.OriginShiftY, surface.width(), surface.height(), settings.gridStep())));
}

bool MainNavigation::handleCharacter(const QString& text)
{
    // keyPreview_ is false while an earlier key is still being handled, for example while the
    // space bar's modal list window runs its own loop; keys typed then go to the focused widget.
    // Empty or multi-character text is ignored.
    if (!keyPreview_ || text.size() != 1) return false;
    const QChar c = text.front();
    if (c != QLatin1Char(' ') && c != QLatin1Char('+') && c != QLatin1Char('-')) return false;
    keyPreview_ = false;
    if (c == QLatin1Char(' ')) {
        if (showFunctionList_) showFunctionList_();
    } else {
        // The window redraws when the settings tell it of the new unit.
        if (c == QLatin1Char('+')) window_.settings().stepUp();
        else window_.settings().stepDown();
    }
    keyPreview_ = true;
    return true;
}

bool MainNavigation::eventFilter(QObject* watched, QEvent* event)
{
    // A plain right click opens the pop-up menu too.
    if (event->type() == QEvent::ContextMenu && watched == &window_.drawingSurface()) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // A context menu opened from the keyboard falls through to the default handling.
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            runPopup(*window_.menus().popup(), menuEvent->globalPos());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
        if (handleCharacter(static_cast<QKeyEvent*>(event)->text())) return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zel
