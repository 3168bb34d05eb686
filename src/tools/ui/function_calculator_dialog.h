#pragma once

#include "tools/function_choices.h"
#include "tools/ui/tool_dialog.h"

class QLabel;
class QListWidget;

namespace zel {

class DrawingDocument;
class ExpressionCheckLine;
class SelectAllLineEdit;

// frmFuncCal: y = f(x) at one x, for a drawn function or a typed
// expression. The engine's calculator computes in a scratch row of its
// own: the drawing is only read, when the dialog opens. The expression box
// starts empty; choosing a listed function fills it.
class FunctionCalculatorDialog : public ToolDialog {
    Q_OBJECT
public:
    FunctionCalculatorDialog(QWidget* owner, MessageBoxes& messages, const DrawingDocument& drawing);

    QListWidget* lstFunc() const { return lstFunc_; }
    SelectAllLineEdit* txtFunc() const { return txtFunc_; }
    ExpressionCheckLine* lblCheck() const { return lblCheck_; }
    SelectAllLineEdit* txtX() const { return txtX_; }
    SelectAllLineEdit* txtY() const { return txtY_; }

protected:
    void solve() override;

private:
    void choose(int entry);

    FunctionChoices choices_;
    QListWidget* lstFunc_;
    SelectAllLineEdit* txtFunc_;
    ExpressionCheckLine* lblCheck_;
    SelectAllLineEdit* txtX_;
    SelectAllLineEdit* txtY_;
};

}  // namespace zel
