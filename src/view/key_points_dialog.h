#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "document/item_key_points.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zel {

class DrawingDocument;
class KeyPointOverlay;

// The analysis page of the side panel: for a chosen function item, its
// zeros, extrema and y-intercept (or, for two chosen items, the points they
// share) within the visible x range, listed with their coordinates and
// marked on the drawing while the page is shown. It is not modal: the
// drawing may change meanwhile, and the page follows (documentChanged,
// setVisibleRange). Closing it ("关闭") deletes it.
class KeyPointsDialog : public QWidget {
    Q_OBJECT
public:
    enum class Mode { KeyPoints, Intersections };

    KeyPointsDialog(QWidget* owner, const DrawingDocument& document, XRange visible, KeyPointOverlay& marks,
                    Mode mode);
    ~KeyPointsDialog() override;

    // One line of the list: what the point is and its coordinates.
    static QString describe(const KeyPoint& point);
    // The page's title, "零点与极值" or "交点".
    QString title() const;

    // The drawing changed: the choices are rebuilt (keeping the chosen items
    // while their lines are still there) and the points found again.
    void documentChanged();
    // The view moved or zoomed: the points are found within the new range.
    void setVisibleRange(XRange visible);
    XRange visibleRange() const { return visible_; }

    const std::vector<KeyPoint>& points() const { return points_; }
    // "标注到图上": keeps the selected point on the drawing through `pin`
    // (the button stays disabled while no pin is given or no point is selected).
    void setPin(std::function<void(const KeyPoint&)> pin);
    QPushButton* pinButton() const { return pin_; }
    QComboBox* firstChoice() const { return first_; }
    QComboBox* secondChoice() const { return second_; }
    QListWidget* list() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QComboBox* functionChoice(const QString& name);
    // Fills `box` with the drawing's function items, choosing the line
    // `chosen` (or the entry at `fallback` when no line reads so).
    void fillChoice(QComboBox* box, const QString& chosen, int fallback);
    void showRange();
    void recompute();

    const DrawingDocument& document_;
    XRange visible_;
    KeyPointOverlay& marks_;
    Mode mode_;
    QComboBox* first_ = nullptr;
    QComboBox* second_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* range_ = nullptr;
    QPushButton* pin_ = nullptr;
    std::function<void(const KeyPoint&)> pinPoint_;
    std::vector<KeyPoint> points_;
};

}  // namespace zel
