#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class DrawingDocument;

// The area page of the analysis: a function item, the x axis or a second
// function item, the ends a and b (numbers or expressions without x, as a
// number box reads them). It shows the signed integral and the geometric
// area, or that the integral diverges or does not exist, and "画出面积"
// adds the shaded region as an item of the drawing (one undo step), in the
// first function's colour, that follows the function items chosen.
class AreaPage : public QWidget {
public:
    AreaPage(QWidget* parent, DrawingDocument& document);

    QComboBox* firstChoice() const { return first_; }
    QComboBox* secondChoice() const { return second_; }
    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QLabel* resultLabel() const { return result_; }
    QPushButton* shadeButton() const { return shade_; }

    // The function lists read again from the drawing, the choices kept
    // where the items are still there.
    void refreshChoices();
    // The result for what is chosen now.
    void recompute();
    // Adds the region as an item; false when nothing valid is chosen.
    bool shade();

private:
    DrawingDocument& document_;
    QComboBox* first_;
    QComboBox* second_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLabel* result_;
    QPushButton* shade_;
};

class MainWindow;

// "面积(&S)..." (mnuArea): the area page in a tool window beside the main
// window (never modal, never over the drawing), made on first use and shown
// again after.
void installAreaCommand(MainWindow& window);

}  // namespace zel
