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
    for (int i = 1; i <= drawing.count(); ++i) {
        const FunctionItem item = drawing.function(i);
        if (item.isFunction()) choices_.add({item.displayText(), static_cast<float>(item.constA())});
    }

    lstFunc_ = new QListWidget(this);
    lstFunc_->setObjectName(QStringLiteral("lstFunc"));
    lstFunc_->setToolTip(QStringLiteral("选择一个函数用以计算"));
    lstFunc_->setAccessibleName(QStringLiteral("选择一个函数用以计算"));
    lstFunc_->verticalScrollBar()->setAccessibleName(QStringLiteral("函数列表垂直滚动条"));
    lstFunc_->horizontalScrollBar()->setAccessibleName(QStringLiteral("函数列表水平滚动条"));
    for (const std::string& line : choices_.lines()) lstFunc_->addItem(QString::fromStdString(line));
    // The expression box starts empty: no function is chosen until the user
    // picks one. A list with no current item otherwise makes its first item
    // current when it takes the focus, which would fill the box.
    lstFunc_->setCurrentIndex(QModelIndex());

    auto* description = label(QStringLiteral(
        "    您可以从上面的窗口种选择一个已绘制的函数，也可以在下面的窗口中键入函数表达式："));
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);

    txtFunc_ = box("txtFunc", QString(), QStringLiteral("函数表达式 Y="));
    txtFunc_->setToolTip(QStringLiteral("请尽量规范表达式"));
    lblCheck_ = new ExpressionCheckLine(txtFunc_, this);
    txtX_ = box("txtX", QString(), QStringLiteral("X="));
    txtX_->setToolTip(QStringLiteral("请输入自变量X的值"));
    txtY_ = box("txtY", QString(), QStringLiteral("Y="));
    txtY_->setToolTip(QStringLiteral("函数值结果（非精确值！）"));
    QPushButton* ok = solveButton();

    auto* lblFunc = label(QStringLiteral("函数表达式  Y="), txtFunc_);
    lblFunc->setObjectName(QStringLiteral("lblFunc"));
    auto* lblX = label(QStringLiteral("X="), txtX_);
    lblX->setObjectName(QStringLiteral("lblX"));
    auto* lblY = label(QStringLiteral("Y="), txtY_);
    lblY->setObjectName(QStringLiteral("lblY"));

    auto* expression = new QHBoxLayout;
    expression->addWidget(lblFunc);
    expression->addWidget(txtFunc_, 1);

    auto* values = new QHBoxLayout;
    values->addWidget(lblX);
    values->addWidget(txtX_, 1);
    values->addWidget(lblY);
    values->addWidget(txtY_, 2);
    values->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstFunc_, 1);
    layout->addWidget(description);
    layout->addLayout(expression);
    layout->addWidget(lblCheck_);
    layout->addLayout(values);
    resize(420, 300);

    setTabOrder(lstFunc_, txtFunc_);
    setTabOrder(txtFunc_, txtX_);
    setTabOrder(txtX_, txtY_);
    setTabOrder(txtY_, ok);

    connect(lstFunc_, &QListWidget::currentRowChanged, this, &FunctionCalculatorDialog::choose);
    connect(lstFunc_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(lstFunc_->row(item)); });
}

void FunctionCalculatorDialog::choose(int entry)
{
    if (entry < 0 || entry >= choices_.count()) return;
    txtFunc_->setText(QString::fromStdString(choices_.choose(entry)));
}

void FunctionCalculatorDialog::solve()
{
    const std::string expression = txtFunc_->text().toStdString();
    const FunctionCalculator::Answer answer =
        choices_.calculatorFor(expression).solve(expression, txtX_->text().toStdString());
    switch (answer.kind) {
    case FunctionCalculator::Answer::Kind::Refused: tell({answer.title, answer.text}); break;
    case FunctionCalculator::Answer::Kind::Result: txtY_->setText(QString::fromStdString(answer.text)); break;
    case FunctionCalculator::Answer::Kind::Nothing: break;
    }
}

}  // namespace zel
