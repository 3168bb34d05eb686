#pragma once

#include "tools/ui/tool_dialog.h"

class QLabel;

namespace zel {

class SelectAllLineEdit;

// frm2Line: the intersection of two lines and the angle from line 1 to line 2.
class TwoLinesDialog : public ToolDialog {
    Q_OBJECT
public:
    TwoLinesDialog(QWidget* owner, MessageBoxes& messages);

    SelectAllLineEdit* txta1() const { return txta1_; }
    SelectAllLineEdit* txtb1() const { return txtb1_; }
    SelectAllLineEdit* txtc1() const { return txtc1_; }
    SelectAllLineEdit* txta2() const { return txta2_; }
    SelectAllLineEdit* txtb2() const { return txtb2_; }
    SelectAllLineEdit* txtc2() const { return txtc2_; }
    QLabel* lblJiaoDian() const { return lblJiaoDian_; }
    QLabel* lblJiaJiao() const { return lblJiaJiao_; }

protected:
    void solve() override;

private:
    SelectAllLineEdit* txta1_;
    SelectAllLineEdit* txtb1_;
    SelectAllLineEdit* txtc1_;
    SelectAllLineEdit* txta2_;
    SelectAllLineEdit* txtb2_;
    SelectAllLineEdit* txtc2_;
    QLabel* lblJiaoDian_;
    QLabel* lblJiaJiao_;
};

}  // namespace zel
