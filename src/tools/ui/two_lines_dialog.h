/*
 * Declares the two-lines dialog. Its boxes and labels are children it creates itself.
 */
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

    // These accessors expose the six coefficient boxes and the two result labels to outside code.
    SelectAllLineEdit* a1Box() const { return a1Box_; }
    SelectAllLineEdit* b1Box() const { return b1Box_; }
    SelectAllLineEdit* c1Box() const { return c1Box_; }
    SelectAllLineEdit* a2Box() const { return a2Box_; }
    SelectAllLineEdit* b2Box() const { return b2Box_; }
    SelectAllLineEdit* c2Box() const { return c2Box_; }
    QLabel* intersectionLabel() const { return intersectionLabel_; }
    QLabel* angleLabel() const { return angleLabel_; }

protected:
    // Fills both labels at once, or neither when the input is refused.
    void solve() override;

private:
    SelectAllLineEdit* a1Box_;
    SelectAllLineEdit* b1Box_;
    SelectAllLineEdit* c1Box_;
    SelectAllLineEdit* a2Box_;
    SelectAllLineEdit* b2Box_;
    SelectAllLineEdit* c2Box_;
    QLabel* intersectionLabel_;
    QLabel* angleLabel_;
};

}  // namespace zel
