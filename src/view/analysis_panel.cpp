/*
 * Holds analysis pages as closable tabs of a dock at the right of a main window. showPage adds a
 * page and makes the panel its event filter. Each later close of that page comes back through
 * eventFilter to removePage, whether it comes from the page's own button or from closePage;
 * removePage hides the dock after the last tab goes. showEvent widens the main window for the
 * panel and records the width in grownBy_, and hideEvent gives that width back.
 */
#include "view/analysis_panel.h"

#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <utility>

#include "widgets/screen_placement.h"

namespace zel {

AnalysisPanel::AnalysisPanel(QMainWindow* window) : QDockWidget(QStringLiteral("分析"), window), window_(*window)
{
    setObjectName(QStringLiteral("analysisPanel"));
    // Docked beside the drawing only: a floating panel would be one more
    // window over it.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("analysisPages"));
    tabs_->setTabsClosable(true);
    tabs_->setDocumentMode(true);
    setWidget(tabs_);
    connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (QWidget* page = tabs_->widget(index)) closePage(page);
    });

    // The dock is placed in the window's layout but starts hidden, so the first showPage is what
    // shows it.
    window->addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
}

void AnalysisPanel::showPage(QWidget* page, const QString& title)
{
    if (!page) return;
    // A page already held keeps its tab and only takes the new title, so repeated calls never add
    // a second tab for it.
    if (!holds(page)) {
        page->installEventFilter(this);
        tabs_->addTab(page, title);
    } else {
        tabs_->setTabText(tabs_->indexOf(page), title);
    }
    tabs_->setCurrentWidget(page);
    show();
    raise();
}

void AnalysisPanel::closePage(QWidget* page)
{
    // close() sends the page its close event, which the filter below turns
    // into removePage: the same way as the page's own close button.
    if (holds(page)) page->close();
}

void AnalysisPanel::removePage(QWidget* page)
{
    const int index = tabs_->indexOf(page);
    if (index < 0) return;
    // removeTab takes the page out without deleting it, so a page that is only hidden can come
    // back through showPage.
    tabs_->removeTab(index);
    page->removeEventFilter(this);
    if (tabs_->count() == 0) hide();
}

bool AnalysisPanel::holds(const QWidget* page) const
{
    return page && tabs_->indexOf(const_cast<QWidget*>(page)) >= 0;
}

QWidget* AnalysisPanel::currentPage() const
{
    return tabs_->currentWidget();
}

int AnalysisPanel::pageCount() const
{
    return tabs_->count();
}

bool AnalysisPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        auto* page = qobject_cast<QWidget*>(watched);
        if (holds(page)) removePage(page);
    }
    // The close event is passed on, not consumed, so the page still closes: it is hidden, or
    // deleted when it has Qt::WA_DeleteOnClose.
    return QDockWidget::eventFilter(watched, event);
}

void AnalysisPanel::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // Spontaneous shows come from the window system rather than from showPage; those leave the
    // width alone, as does a maximized, full-screen or hidden window.
    if (event->spontaneous() || window_.isMaximized() || window_.isFullScreen() || !window_.isVisible()) return;
    // Room for the panel beside the drawing rather than out of it, where
    // the screen allows.
    const QRect frame = window_.frameGeometry();
    const int wanted = std::max(sizeHint().width(), minimumSizeHint().width());
    const QRect wider = widenedForPanel(frame, wanted, availableScreens());
    grownBy_ = wider.width() - frame.width();
    if (grownBy_ <= 0) return;
    window_.move(wider.topLeft());
    window_.resize(window_.width() + grownBy_, window_.height());
}

void AnalysisPanel::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
    if (event->spontaneous() || grownBy_ <= 0) return;
    // grownBy_ is cleared before the window-state check, so a width not given back now is never
    // taken off by a later hide.
    const int back = std::exchange(grownBy_, 0);
    if (window_.isMaximized() || window_.isFullScreen() || !window_.isVisible()) return;
    window_.resize(std::max(window_.minimumWidth(), window_.width() - back), window_.height());
}

}  // namespace zel
