#pragma once

#include <QWidget>

#include "engine/tangent.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class DrawingDocument;

// The tangent view: a function item of the drawing and x0 (a number or a
// constant expression such as pi/3); it shows the tangent's equation as
// the textbook writes it, or why there is none, and "画出切线" adds the
// tangent line to the drawing as a tangent item (one undo step) that
// follows the function from then on.
class TangentPage : public QWidget {
    Q_OBJECT
public:
    TangentPage(DrawingDocument& document, QWidget* parent = nullptr);

    QComboBox* functionChoice() const { return function_; }
    QLineEdit* x0Box() const { return x0Box_; }
    QLabel* result() const { return result_; }
    QPushButton* drawButton() const { return draw_; }
    // The tangent as the page shows it now.
    const TangentLine& tangent() const { return tangent_; }

    // Adds the shown tangent to the drawing; false when there is none (or
    // the drawing is full).
    bool drawTangent();

private:
    void refillChoice();
    void recompute();

    DrawingDocument& document_;
    QComboBox* function_ = nullptr;
    QLineEdit* x0Box_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton* draw_ = nullptr;
    TangentLine tangent_;
};

// Shows the tangent view in a tool window beside `owner` (never over the
// drawing, never modal), the same window again on a second call.
TangentPage* showTangentPage(QWidget* owner, DrawingDocument& document);

}  // namespace zel
