#pragma once

#include <QDockWidget>
#include <QString>

class QMainWindow;
class QTabWidget;

namespace zel {

// analysisPanel, "分析": the side panel at the right of the main window's
// drawing that holds the analysis windows as pages (零点与极值, 交点, 参数a and
// whatever analysis view is added later), one tab each. Nothing in it is
// modal: the menus and the drawing keep working while it is open, and the
// drawing takes the rest of the client area (the surface's new size is
// redrawn as after any resize of the window). When the panel opens and the
// screen has room, the main window grows by the panel's width so the drawing
// keeps its size; it gives that width back when the panel closes.
//
// How an analysis view uses it:
//   panel.showPage(page, QStringLiteral("函数性质"));
// adds `page` (a plain QWidget with an objectName; the panel becomes its
// parent) as a tab with that title, or brings it forward when it is already
// there, and shows the panel. The page's own close() (a "关闭" button) or
// the tab's close box takes it out of the panel again: it is hidden and
// kept (showPage brings it back) unless it has Qt::WA_DeleteOnClose, which
// deletes it. A page deleted by its maker leaves the panel too. When the
// last page goes, the panel hides. The panel's own close box hides the
// panel and every page in it (each page gets its hide event, so anything it
// marks on the drawing can go), keeping them for the next showPage.
class AnalysisPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit AnalysisPanel(QMainWindow* window);

    // Adds `page` under `title` (or brings it forward), makes it the current
    // page and shows the panel.
    void showPage(QWidget* page, const QString& title);
    // Takes `page` out of the panel (as its close() does).
    void closePage(QWidget* page);

    // Whether `page` is one of the panel's tabs now.
    bool holds(const QWidget* page) const;
    QWidget* currentPage() const;
    int pageCount() const;
    QTabWidget* tabs() const { return tabs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void removePage(QWidget* page);

    QMainWindow& window_;
    QTabWidget* tabs_ = nullptr;
    int grownBy_ = 0;  // the width the main window grew by when the panel opened
};

}  // namespace zel
