/*
 * Builds the function calculator. The constructor copies every drawn item for which isFunction()
 * holds into choices_, together with its constA narrowed to float, and shows their lines in a
 * list. Picking a row copies that choice's text into the expression box. solve() asks choices_ for
 * a calculator suited to the current expression and evaluates it at the X box's text. A result
 * goes into the Y box, a refusal goes to a message box, and Nothing leaves everything as it was.
 * The drawing is read only in the constructor, so an open dialog does not see later changes to it.
 */
#include "tools/ui/function_calculator_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "document/drawing_document.h"
#include "widgets/expression_check_line.h"
#include "widgets/select_all_line_edit.h"

namespace zel {

FunctionCalculatorDialog::FunctionCalculatorDialog(QWidget* owner, MessageBoxes& messages,
                                                   const DrawingDocument& drawing)
    : ToolDialog(owner, messages, "frmFuncCal", QStringLiteral("函数计算器"))
{
    // Drawing items are numbered from 1 to count() inclusive.
    for (int i = 1; i <= drawing.count(); ++i) {
        const FunctionItem item = drawing.function(i);
        if (item.isFunction()) choices_.add({item.displayText(), static_cast<float>(item.constA())});
    }

    itemList_ = new QListWidget(this);
    itemList_->setObjectName(QStringLiteral("lstFunc"));
    itemList_->setToolTip(QStringLiteral("选择一个函数用以计算"));
    itemList_->setAccessibleName(QStringLiteral("选择一个函数用以计算"));
    itemList_->verticalScrollBar()->setAccessibleName(QStringLiteral("函数列表垂直滚动条"));
    itemList_->horizontalScrollBar()->setAccessibleName(QStringLiteral("函数列表水平滚动条"));
    // List rows follow the order of choices_, so a row index is also an entry index for choose().
    for (const std::string& line : choices_.lines()) itemList_->addItem(QString::fromStdString(line));
    // The expression box starts empty: no function is chosen until the user
    // picks one. A list with no current item otherwise makes its first item
    // current when it takes the focus, which would fill the box.
    itemList_->setCurrentIndex(QModelIndex());

    auto* description = label(QStringLiteral(
        "    您可以从上面的窗口种选择一个已绘制的函数，也可以在下面的窗口中键入函数表达式："));
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);

    // The expression and X boxes both start empty, and solve passes empty text on to the
    // calculator unchanged.
    expressionBox_ = box("txtFunc", QString(), QStringLiteral("函数表达式 Y="));
    expressionBox_->setToolTip(QStringLiteral("请尽量规范表达式"));
    // The check line is tied to the expression box and placed directly under it in the layout.
    explanationLine_ = new ExpressionCheckLine(expressionBox_, this);
    xBox_ = box("txtX", QString(), QStringLiteral("X="));
    xBox_->setToolTip(QStringLiteral("请输入自变量X的值"));
    yBox_ = box("txtY", QString(), QStringLiteral("Y="));
    // The Y box is an ordinary editable box used for output; each successful solve overwrites it.
    yBox_->setToolTip(QStringLiteral("函数值结果（非精确值！）"));
    QPushButton* ok = solveButton();

    auto* expressionLabel = label(QStringLiteral("函数表达式  Y="), expressionBox_);
    expressionLabel->setObjectName(QStringLiteral("lblFunc"));
    auto* xLabel = label(QStringLiteral("X="), xBox_);
    xLabel->setObjectName(QStringLiteral("lblX"));
    auto* yLabel = label(QStringLiteral("Y="), yBox_);
    yLabel->setObjectName(QStringLiteral("lblY"));

    auto* expression = new QHBoxLayout;
    expression->addWidget(expressionLabel);
    expression->addWidget(expressionBox_, 1);

    auto* values = new QHBoxLayout;
    values->addWidget(xLabel);
    values->addWidget(xBox_, 1);
    values->addWidget(yLabel);
    // Stretch factors 1 and 2 give the Y box twice as much of the spare width as the X box.
    values->addWidget(yBox_, 2);
    values->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(itemList_, 1);
    layout->addWidget(description);
    layout->addLayout(expression);
    layout->addWidget(explanationLine_);
    layout->addLayout(values);
    // There is no fixed-size constraint here, so the dialog starts at 420×300 and stays resizable;
    // the list takes the extra height.
    resize(420, 300);

    setTabOrder(itemList_, expressionBox_);
    setTabOrder(expressionBox_, xBox_);
    setTabOrder(xBox_, yBox_);
    setTabOrder(yBox_, ok);

    // currentRowChanged covers keyboard moves. itemClicked also covers a click on the row that is
    // already current, where currentRowChanged does not fire. That lets a second click restore the
    // listed text after the user has edited the box.
    connect(itemList_, &QListWidget::currentRowChanged, this, &FunctionCalculatorDialog::choose);
    connect(itemList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(itemList_->row(item)); });
}

void FunctionCalculatorDialog::choose(int entry)
{
    // Rejects -1, which currentRowChanged sends when no row is current, and any index past the end
    // of choices_.
    if (entry < 0 || entry >= choices_.count()) return;
    expressionBox_->setText(QString::fromStdString(choices_.choose(entry)));
}

void FunctionCalculatorDialog::solve()
{
    const std::string expression = expressionBox_->text().toStdString();
    // The calculator is picked from the expression text itself, so typed and listed expressions
    // take the same path.
    const FunctionCalculator::Answer answer =
        choices_.calculatorFor(expression).solve(expression, xBox_->text().toStdString());
    switch (answer.kind) {
    case FunctionCalculator::Answer::Kind::Refused: tell({answer.title, answer.text}); break;
    case FunctionCalculator::Answer::Kind::Result: yBox_->setText(QString::fromStdString(answer.text)); break;
    case FunctionCalculator::Answer::Kind::Nothing: break;
    }
}

}  // namespace zel
