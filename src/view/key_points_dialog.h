#pragma once

#include <QDialog>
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

// The analysis window: for a chosen function item, its zeros, extrema and
// y-intercept (or, for two chosen items, the points they share) within the
// visible x range, listed with their coordinates and marked on the drawing.
// The marks go when the window closes.
class KeyPointsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { KeyPoints, Intersections };

    KeyPointsDialog(QWidget* owner, const DrawingDocument& document, XRange visible, KeyPointOverlay& marks,
                    Mode mode);
    ~KeyPointsDialog() override;

    // One line of the list: what the point is and its coordinates.
    static QString describe(const KeyPoint& point);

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
    void done(int result) override;

private:
    QComboBox* functionChoice(const QString& name);
    void recompute();

    const DrawingDocument& document_;
    XRange visible_;
    KeyPointOverlay& marks_;
    Mode mode_;
    QComboBox* first_ = nullptr;
    QComboBox* second_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* pin_ = nullptr;
    std::function<void(const KeyPoint&)> pinPoint_;
    std::vector<KeyPoint> points_;
};

// Shows the analysis window modally over `owner`.
void showKeyPoints(QWidget* owner, const DrawingDocument& document, XRange visible, KeyPointOverlay& marks,
                   KeyPointsDialog::Mode mode, std::function<void(const KeyPoint&)> pin = {});

}  // namespace zel
