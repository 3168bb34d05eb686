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

    SelectAllLineEdit* txtX1() const { return txtX1_; }
    SelectAllLineEdit* txtY1() const { return txtY1_; }
    SelectAllLineEdit* txtX2() const { return txtX2_; }
    SelectAllLineEdit* txtY2() const { return txtY2_; }
    QLabel* lblResult() const { return lblResult_; }

protected:
    void solve() override;

private:
    SelectAllLineEdit* txtX1_;
    SelectAllLineEdit* txtY1_;
    SelectAllLineEdit* txtX2_;
    SelectAllLineEdit* txtY2_;
    QLabel* lblResult_;
};

// frmPointToLine: the distance from a point to the line A·X + B·Y + C = 0.
class PointToLineDialog : public ToolDialog {
    Q_OBJECT
public:
    PointToLineDialog(QWidget* owner, MessageBoxes& messages);

    SelectAllLineEdit* txtX() const { return txtX_; }
    SelectAllLineEdit* txtY() const { return txtY_; }
    SelectAllLineEdit* txta() const { return txta_; }
    SelectAllLineEdit* txtb() const { return txtb_; }
    SelectAllLineEdit* txtc() const { return txtc_; }
    QLabel* lblResult() const { return lblResult_; }

protected:
    void solve() override;

private:
    SelectAllLineEdit* txtX_;
    SelectAllLineEdit* txtY_;
    SelectAllLineEdit* txta_;
    SelectAllLineEdit* txtb_;
    SelectAllLineEdit* txtc_;
    QLabel* lblResult_;
};

}  // namespace zel
