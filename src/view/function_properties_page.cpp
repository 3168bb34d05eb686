/*
 * Lets the user pick one of the drawing's function items and shows its analysed properties in a
 * two-column table. The choice, the document's notifications and the settings' notifications all
 * lead to recompute(). recompute() bumps generation_, works out the x interval to analyse and
 * hands a copy of the evaluator text to a worker in the global thread pool. The worker's report
 * comes back through a queued call on the application object, and show() ignores it unless its
 * generation is still the latest. While the page is hidden it only sets stale_, and showEvent runs
 * the postponed analysis.
 */
#include "view/function_properties_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>

#include "analysis/function_analysis.h"
#include "core/exact_form.h"
#include "document/drawing_document.h"
#include "document/ui/function_list_window.h"
#include "settings/settings_model.h"
#include "view/main_menus.h"
#include "view/main_window.h"
#include "view/plot/view_transform.h"
#include "view/surface_widget.h"

namespace zel {

FunctionPropertiesPage::FunctionPropertiesPage(DrawingDocument& document, SettingsModel& settings,
                                               std::function<XRange()> visible, QWidget* parent)
    : QWidget(parent), document_(document), visible_(std::move(visible))
{
    setObjectName(QStringLiteral("pageFunctionProperties"));
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("cboPropertiesFunction"));
    choice_->setAccessibleName(QStringLiteral("函数"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblPropertiesStatus"));
    status_->setWordWrap(true);
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName(QStringLiteral("tblProperties"));
    table_->setAccessibleName(QStringLiteral("函数性质"));
    table_->setHorizontalHeaderLabels({QStringLiteral("性质"), QStringLiteral("结果")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(true);
    table_->setMinimumWidth(420);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("函数："), choice_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);

    // refillChoice blocks this signal, so rebuilding the list does not start one analysis per
    // added entry; its callers recompute once themselves.
    connect(choice_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    // The page lives as long as the main window, which outlives the
    // notifications of its document and settings.
    QPointer<FunctionPropertiesPage> self(this);
    document_.subscribe([self](const DrawingChange&) {
        if (!self) return;
        // The choice is rebuilt before recompute, so the analysis reads the entry that is chosen
        // in the changed drawing.
        self->refillChoice();
        self->recompute();
    });
    // Settings changes leave the list of functions as it is, so only the analysis is redone.
    settings.subscribe([self] {
        if (self) self->recompute();
    });
    // The page is not shown yet, so this recompute only sets stale_ (or puts up the no-function
    // row); the first real analysis runs from showEvent.
    refillChoice();
    recompute();
}

int FunctionPropertiesPage::shownItem() const
{
    // With no current entry, currentData() is an invalid QVariant and toInt() gives 0, which is
    // the "none" value.
    return choice_->currentData().toInt();
}

void FunctionPropertiesPage::follow(int item)
{
    // An item that is not listed (not a function, or 0) gives -1, and the current choice stays.
    const int index = choice_->findData(item);
    if (index >= 0) choice_->setCurrentIndex(index);
}

void FunctionPropertiesPage::refillChoice()
{
    // The choice is remembered by item number, not by its text, and is kept if that number is
    // still listed as a function.
    const int chosen = shownItem();
    const QSignalBlocker quiet(choice_);
    choice_->clear();
    for (int i = 1; i <= document_.count(); ++i) {
        const FunctionItem item = document_.function(i);
        if (item.isFunction()) choice_->addItem(QString::fromStdString(item.listLine()), i);
    }
    const int index = choice_->findData(chosen);
    // Otherwise the first entry is chosen, or none (-1) when the drawing has no function.
    choice_->setCurrentIndex(index >= 0 ? index : (choice_->count() > 0 ? 0 : -1));
}

void FunctionPropertiesPage::recompute()
{
    // The counter is raised before any early return, so an answer still on its way from an older
    // request is dropped even when no new worker is started.
    const unsigned generation = ++generation_;
    const int item = shownItem();
    if (item == 0 || item > document_.count()) {
        show({{QStringLiteral("函数").toStdString(), "图中没有可选的函数。"}}, generation);
        return;
    }
    // No worker runs for a hidden page; stale_ makes showEvent pick the request up later.
    if (!isVisible()) {
        stale_ = true;  // computed when shown
        return;
    }
    stale_ = false;
    const FunctionItem function = document_.function(item);
    // The item's own x range, where it has one, is the function's domain;
    // otherwise the lists that cannot cover the whole line cover the view.
    const XRange visible = visible_();
    const std::optional<double> xMin = function.xMin(), xMax = function.xMax();
    const bool restricted = xMin.has_value() || xMax.has_value();
    const XRange window = restricted ? drawnRange(function, visible) : visible;
    // When only one end is set, the other comes from drawnRange's window. Example: x from 0 with
    // no upper end gives from = 0 and to = the window's upper end.
    const double from = restricted ? xMin.value_or(window.from) : window.from;
    const double to = restricted ? xMax.value_or(window.to) : window.to;
    const std::string text = function.evaluatorText();
    status_->setText(QStringLiteral("正在分析……"));
    QPointer<FunctionPropertiesPage> self(this);
    // The worker gets copies of values only. `self` is dereferenced only inside the queued call,
    // which runs on the application object's thread.
    QThreadPool::globalInstance()->start([self, text, from, to, restricted, generation] {
        const analysis::FunctionAnalysis result = analysis::analyseFunction(text, from, to, restricted);
        std::vector<analysis::ReportLine> lines = analysis::reportLines(result);
        // An empty or reversed interval (from >= to, or a NaN end) replaces whatever the analysis
        // reported with a single row.
        if (!(from < to)) lines = {{"函数", "这个函数在它的 x 范围内没有定义。"}};
        QMetaObject::invokeMethod(
            qApp, [self, lines = std::move(lines), generation] {
                if (self) self->show(lines, generation);
            },
            Qt::QueuedConnection);
    });
}

void FunctionPropertiesPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Changes that came in while the page was hidden are analysed now; otherwise the table already
    // matches the drawing.
    if (stale_) recompute();
}

void FunctionPropertiesPage::show(const std::vector<analysis::ReportLine>& lines, unsigned generation)
{
    if (generation != generation_) return;  // a later request is on its way
    lines_ = lines;
    // setItem hands each new QTableWidgetItem to the table, which replaces the row's old item.
    table_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const auto& line = lines[static_cast<std::size_t>(row)];
        table_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(line.label)));
        table_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(line.text)));
    }
    table_->resizeRowsToContents();
    status_->setText(QStringLiteral("“无法确定”表示程序既不能证明也不能否定这一性质。"));
    // Emitted only for the latest request, never for a dropped one.
    emit analysed();
}

void installFunctionProperties(MainWindow& window)
{
    // The tool window is a child of the main window and lives with it; the menu action only shows
    // and raises it.
    auto* tool = new QWidget(&window, Qt::Tool);
    tool->setObjectName(QStringLiteral("frmFunctionProperties"));
    tool->setWindowTitle(QStringLiteral("函数性质"));
    // Called at each recompute; it returns the x values at the surface's left and right edges for
    // the current view.
    const auto visible = [&window] {
        const ViewTransform view = ViewTransform::of(window.drawingSurface().surface(), window.viewSettings());
        return XRange{view.toCoordinates(0, 0).x, view.toCoordinates(view.width(), 0).x};
    };
    auto* page = new FunctionPropertiesPage(window.document(), window.settings(), visible, tool);
    auto* layout = new QVBoxLayout(tool);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    tool->resize(520, 560);
    tool->hide();
    QAction* entry = window.menus().action(QStringLiteral("mnuProperties"));
    entry->setEnabled(true);
    QObject::connect(entry, &QAction::triggered, tool, [&window, tool, page] {
        // Follows the function list's selection; a selected item that is not a function leaves the
        // page's choice as it is.
        page->follow(window.functionList().selectedItem());
        if (!tool->isVisible()) {
            // Beside the main window, where the screen has room for it.
            const QRect frame = window.frameGeometry();
            const QScreen* screen = window.screen();
            const QRect room = screen ? screen->availableGeometry() : QRect();
            const int width = tool->frameGeometry().width();
            // Placed on the right if there is room, else on the left. If neither fits, the window
            // stays where it last was.
            if (frame.right() + width < room.right()) tool->move(frame.right() + 1, frame.top());
            else if (frame.left() - width > room.left()) tool->move(frame.left() - width, frame.top());
        }
        tool->show();
        tool->raise();
    });
}

}  // namespace zel
