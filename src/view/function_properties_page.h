#pragma once

#include <QWidget>
#include <functional>

#include "analysis/analysis_report.h"
#include "document/item_key_points.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace zel {

class DrawingDocument;
class MainWindow;
class SettingsModel;

// The properties of a chosen function item (函数性质): domain, range,
// parity, period, monotonic intervals, zeros, extrema, greatest and least
// values, inflections, the y-intercept and asymptotes, one row each, as the
// textbook writes them. It follows the drawing (the item, its a, its x
// range) and the view (the visible range the lists cover when they cannot
// cover the whole line) through their notifications; the analysis runs
// on a worker thread and only its latest request is shown.
class FunctionPropertiesPage : public QWidget {
    Q_OBJECT
public:
    FunctionPropertiesPage(DrawingDocument& document, SettingsModel& settings, std::function<XRange()> visible,
                           QWidget* parent = nullptr);

    // Shows item `item` (1..count) when it is a function.
    void follow(int item);
    // The item shown, 0 for none.
    int shownItem() const;

    QComboBox* functionChoice() const { return choice_; }
    QTableWidget* table() const { return table_; }
    // The lines on show (label and text), for tests and for copying.
    const std::vector<analysis::ReportLine>& lines() const { return lines_; }

signals:
    // A requested analysis is on show.
    void analysed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refillChoice();
    void recompute();
    void show(const std::vector<analysis::ReportLine>& lines, unsigned generation);

    DrawingDocument& document_;
    std::function<XRange()> visible_;
    QComboBox* choice_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::vector<analysis::ReportLine> lines_;
    bool stale_ = true;        // changes came while the page was hidden
    unsigned generation_ = 0;  // the latest request; older answers are dropped
};

// The analysis menu's "函数性质(&P)...": the page in a tool window beside
// the main window, never over the drawing and never modal.
void installFunctionProperties(MainWindow& window);

}  // namespace zel
