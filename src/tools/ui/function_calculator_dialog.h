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

    QListWidget* itemList() const { return itemList_; }
    SelectAllLineEdit* expressionBox() const { return expressionBox_; }
    ExpressionCheckLine* explanationLine() const { return explanationLine_; }
    SelectAllLineEdit* xBox() const { return xBox_; }
    SelectAllLineEdit* yBox() const { return yBox_; }

protected:
    void solve() override;

private:
    void choose(int entry);

    FunctionChoices choices_;
    QListWidget* itemList_;
    SelectAllLineEdit* expressionBox_;
    ExpressionCheckLine* explanationLine_;
    SelectAllLineEdit* xBox_;
    SelectAllLineEdit* yBox_;
};

}  // namespace zel
