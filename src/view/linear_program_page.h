#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class DrawingDocument;
class MessageBoxes;

// The linear programming page: a region item of the drawing (inequalities
// joined by ";") is picked, an objective z = ax + by typed, and the page
// lists the region's corners as exact fractions and the objective's maximum
// and minimum with where each is taken ("无最大值" when the region goes on
// for ever that way). The level line through the optimum can be added to
// the drawing as an item of its own (an equation, undone like any other).
// A plain page: whoever shows it places it.
class LinearProgramPage : public QWidget {
    Q_OBJECT
public:
    LinearProgramPage(DrawingDocument& document, QWidget* parent = nullptr);

    QComboBox* regionBox() const { return regionBox_; }
    QLineEdit* objectiveBox() const { return objectiveBox_; }
    QPushButton* solveButton() const { return solveButton_; }
    QPushButton* levelLineButton() const { return levelLineButton_; }
    QLabel* reportLabel() const { return report_; }

    // The region items again (after a change of the drawing).
    void refreshRegions();
    // Computes the report for the chosen region and objective.
    void solve();
    // Adds the level line through the maximum (or, without one, the
    // minimum) as an equation item; false when there is none to draw.
    bool addLevelLine();

private:
    DrawingDocument& document_;
    QComboBox* regionBox_ = nullptr;
    QLineEdit* objectiveBox_ = nullptr;
    QPushButton* solveButton_ = nullptr;
    QPushButton* levelLineButton_ = nullptr;
    QLabel* report_ = nullptr;
    // The equation of the level line of the last report, empty for none.
    std::string levelLine_;
};

}  // namespace zel
