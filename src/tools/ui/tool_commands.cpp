/*
 * Each command builds its dialog on the stack and runs it through runModal. The dialog is
 * destroyed when the function returns, so nothing carries over from one opening to the next.
 */
#include "tools/ui/tool_commands.h"

#include "widgets/modal_runner.h"
#include "tools/ui/distance_dialogs.h"
#include "tools/ui/function_calculator_dialog.h"
#include "tools/ui/two_lines_dialog.h"

namespace zel {

void showFunctionCalculator(QWidget* owner, MessageBoxes& messages, const DrawingDocument& drawing)
{
    // The dialog is destroyed as a stack object and detaches itself from owner, so owner never
    // deletes it a second time.
    FunctionCalculatorDialog dialog(owner, messages, drawing);
    runModal(dialog);
}

void showTwoPointDistance(QWidget* owner, MessageBoxes& messages)
{
    TwoPointDialog dialog(owner, messages);
    runModal(dialog);
}

void showPointToLineDistance(QWidget* owner, MessageBoxes& messages)
{
    PointToLineDialog dialog(owner, messages);
    runModal(dialog);
}

void showTwoLines(QWidget* owner, MessageBoxes& messages)
{
    TwoLinesDialog dialog(owner, messages);
    runModal(dialog);
}

}  // namespace zel
