/*
 * Declares the two distance dialogs. Each keeps raw pointers to child widgets that it created as
 * children of itself, so Qt deletes them with the dialog.
 */
#pragma once

#include "tools/ui/tool_dialog.h"

class QLabel;

namespace zel {

class SelectAllLineEdit;

// frm2Point: the distance between two points.
class TwoPointDialog : public ToolDialog {
    Q_OBJECT
public:
    TwoPointDialog(QWidget* owner, MessageBoxes& messages);

    // These accessors let code outside the dialog read or fill the boxes and read the result
    // label.
    SelectAllLineEdit* x1Box() const { return x1Box_; }
    SelectAllLineEdit* y1Box() const { return y1Box_; }
    SelectAllLineEdit* x2Box() const { return x2Box_; }
    SelectAllLineEdit* y2Box() const { return y2Box_; }
    QLabel* distanceLabel() const { return distanceLabel_; }

protected:
    // Runs when the solve button that ToolDialog::solveButton wired up is pressed.
    void solve() override;

private:
    SelectAllLineEdit* x1Box_;
    SelectAllLineEdit* y1Box_;
    SelectAllLineEdit* x2Box_;
    SelectAllLineEdit* y2Box_;
    QLabel* distanceLabel_;
};

// frmPointToLine: the distance from a point to the line A·X + B·Y + C = 0.
class PointToLineDialog : public ToolDialog {
    Q_OBJECT
public:
    PointToLineDialog(QWidget* owner, MessageBoxes& messages);

    // These accessors expose the five coefficient and point boxes and the result label to outside
    // code.
    SelectAllLineEdit* xBox() const { return xBox_; }
    SelectAllLineEdit* yBox() const { return yBox_; }
    SelectAllLineEdit* aBox() const { return aBox_; }
    SelectAllLineEdit* bBox() const { return bBox_; }
    SelectAllLineEdit* cBox() const { return cBox_; }
    QLabel* distanceLabel() const { return distanceLabel_; }

protected:
    // Overrides ToolDialog::solve; it is called only through the solve button.
    void solve() override;

private:
    SelectAllLineEdit* xBox_;
    SelectAllLineEdit* yBox_;
    SelectAllLineEdit* aBox_;
    SelectAllLineEdit* bBox_;
    SelectAllLineEdit* cBox_;
    QLabel* distanceLabel_;
};

}  // namespace zel
