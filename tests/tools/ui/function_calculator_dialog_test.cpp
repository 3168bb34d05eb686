// The function calculator opened through the tools menu, over a drawing
// with a circle and two functions.
#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>

#include "document/item_rows.h"
#include "accessible_names.h"
#include "core/number_text.h"
#include "document/function_row.h"
#include "widgets/expression_check_line.h"
#include "tools/ui/function_calculator_dialog.h"
#include "tools_ui_fixture.h"
#include "input_method_typing.h"

using namespace zel;
using namespace zel::testing;

namespace {

struct FunctionCalculatorTest : ToolsUiFixture {
    void addFunction(const std::string& expression, float a)
    {
        RowValues row = window->document().newRow();
        normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, "----", "----", a}, expression);
        ASSERT_TRUE(isAcceptedFunctionRow(row)) << expression;
        ASSERT_TRUE(window->document().add(row));
    }
    void addCircle()
    {
        RowValues row = window->document().newRow();
        const int item = window->document().count() + 1;
        writeLook(row, ItemLook{item, ItemKind::Circle, 255, 1, "x^2+y^2=4"});
        writeConic(row, ConicFields{0, 0, 2, 0, 0, 0});
        ASSERT_TRUE(window->document().add(row));
    }
};

TEST_F(FunctionCalculatorTest, ComputesDrawnAndTypedFunctions)
{
    start();
    addCircle();
    addFunction("x^2", 1);
    addFunction("ax^2", 2);
    ASSERT_TRUE(waitForDrawing());
    const ItemTable before = window->items();

    script.expect("frmFuncCal", [this](QDialog& d) {
        auto& dialog = static_cast<FunctionCalculatorDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "函数计算器");
        expectAccessibleNames(dialog);
        EXPECT_EQ(dialog.yBox()->toolTip(), "函数值结果（非精确值！）");
        ASSERT_EQ(dialog.itemList()->count(), 2);  // the circle is not listed
        EXPECT_EQ(dialog.itemList()->item(0)->text(), "y=x^2");
        EXPECT_EQ(dialog.itemList()->item(1)->text(), "y=a*x^2");

        dialog.itemList()->setCurrentRow(0);
        EXPECT_EQ(dialog.expressionBox()->text(), "x^2");
        // The line under the box reads what the box holds.
        EXPECT_EQ(dialog.explanationLine()->accessibleName(), "表达式说明");
        EXPECT_EQ(dialog.explanationLine()->text(), "y = x^2");
        typeInto(dialog.xBox(), "3");
        pressSolve(dialog);
        EXPECT_EQ(dialog.yBox()->text(), "9");

        // The drawn y = ax^2 keeps its a = 2, as the plotted curve does.
        dialog.itemList()->setCurrentRow(1);
        EXPECT_EQ(dialog.expressionBox()->text(), "a*x^2");
        pressSolve(dialog);
        EXPECT_EQ(dialog.yBox()->text(), "18");

        // A typed expression counts a as 0.
        typeInto(dialog.expressionBox(), "ax^2+1");
        pressSolve(dialog);
        EXPECT_EQ(dialog.yBox()->text(), "1");

        // The engine's exact values and its result texts.
        typeInto(dialog.expressionBox(), "sinx");
        typeInto(dialog.xBox(), "0.5");
        pressSolve(dialog);
        EXPECT_EQ(dialog.yBox()->text(), "0.479425538604203");
        typeInto(dialog.expressionBox(), "log(x)");
        typeInto(dialog.xBox(), "0");
        pressSolve(dialog);
        EXPECT_EQ(dialog.yBox()->text(), "no");
        typeInto(dialog.expressionBox(), "1/x");
        pressSolve(dialog);
        EXPECT_EQ(dialog.yBox()->text(), "公式有错误");
        EXPECT_TRUE(messages.shown.empty());

        // The two messages; the result box keeps its text.
        typeInto(dialog.expressionBox(), "sin x");
        EXPECT_EQ(dialog.explanationLine()->text(), "第 4 个字符：表达式中间不能有空格");
        EXPECT_EQ(dialog.explanationLine()->markedStart(), 3);
        EXPECT_EQ(dialog.explanationLine()->markedLength(), 1);
        pressSolve(dialog);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "表达式错误");
        EXPECT_EQ(messages.shown[0].text, "程序无法识别输入的表达式，请检查表达式是否正确。\n第 4 个字符：表达式中间不能有空格");
        typeInto(dialog.xBox(), "abc");
        pressSolve(dialog);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].title, "数值错误");
        EXPECT_EQ(messages.shown[1].text, "X 的值不正确");
        EXPECT_EQ(dialog.yBox()->text(), "公式有错误");

        // An empty expression does nothing.
        typeInto(dialog.expressionBox(), "");
        typeInto(dialog.xBox(), "2");
        pressSolve(dialog);
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(dialog.yBox()->text(), "公式有错误");

        // Every box selects its whole text on focus.
        for (SelectAllLineEdit* box : {dialog.expressionBox(), dialog.xBox(), dialog.yBox()}) box->deselect();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(dialog.xBox(), &focusIn);
        EXPECT_EQ(dialog.xBox()->selectedText(), "2");
    });
    choose("mnuFuncCal");
    // The drawing is only read: a full drawing's rows stay as they were.
    EXPECT_EQ(window->items().count(), before.count());
    for (int f = 1; f <= kFields; ++f) EXPECT_EQ(window->items().at(kRows, f), before.at(kRows, f)) << f;
}

// The expression box starts empty, even when the list takes the focus;
// a function is chosen by the user, with the keys or the mouse. X takes what
// the expression box takes.
TEST_F(FunctionCalculatorTest, StartsEmptyAndTheXBoxTakesConstantExpressions)
{
    start();
    addFunction("x^2", 1);
    addFunction("x+1", 1);
    ASSERT_TRUE(waitForDrawing());

    script.expect("frmFuncCal", [this](QDialog& d) {
        auto& dialog = static_cast<FunctionCalculatorDialog&>(d);
        EXPECT_EQ(dialog.expressionBox()->text(), "");
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(dialog.itemList(), &focusIn);
        EXPECT_EQ(dialog.expressionBox()->text(), "");
        EXPECT_EQ(dialog.itemList()->currentRow(), -1);

        QTest::keyClick(dialog.itemList(), Qt::Key_Down);
        EXPECT_EQ(dialog.expressionBox()->text(), "x^2");

        const std::pair<const char*, const char*> xs[] = {
            {"pi/2", "2.46740110027235"}, {"３", "9"}, {"－1", "1"}, {"1/3", ".111111111111111"},
            {"sqr(5)", "5"}, {"√5", "5"},
        };
        for (const auto& [x, y] : xs) {
            zel::testing::typeWithInputMethod(dialog.xBox(), QString::fromUtf8(x));
            pressSolve(dialog);
            EXPECT_EQ(dialog.yBox()->text(), QString::fromUtf8(y)) << x;
        }
        EXPECT_TRUE(messages.shown.empty());
    });
    choose("mnuFuncCal");
}

// The value of a chosen drawn function equals the plotted curve's, its own
// a included, wherever the curve has one; where it has none the result box
// says so.
TEST_F(FunctionCalculatorTest, AgreesWithThePlottedCurve)
{
    start();
    addFunction("a*sin(x)+x^2", 1.5f);
    addFunction("ln(x)/a", -2.0f);
    addFunction("sqr(a-x^2)", 4.0f);
    ASSERT_TRUE(waitForDrawing());

    script.expect("frmFuncCal", [this](QDialog& d) {
        auto& dialog = static_cast<FunctionCalculatorDialog&>(d);
        ASSERT_EQ(dialog.itemList()->count(), 3);
        for (int item = 1; item <= 3; ++item) {
            dialog.itemList()->setCurrentRow(item - 1);
            for (const char* x : {"-3", "-0.5", "0", "0.25", "1", "2", "7.5"}) {
                typeInto(dialog.xBox(), x);
                pressSolve(dialog);
                const std::optional<double> plotted = evaluateItemAt(window->items(), item, decimalValue(x));
                const std::string shown = dialog.yBox()->text().toStdString();
                if (plotted) {
                    const std::optional<double> value = parseNumber(shown);
                    ASSERT_TRUE(value) << "item " << item << " at " << x << ": " << shown;
                    EXPECT_EQ(formatNumber(*value), formatNumber(*plotted)) << "item " << item << " at " << x;
                } else {
                    EXPECT_TRUE(shown == "no" || shown == "公式有错误") << "item " << item << " at " << x << ": " << shown;
                }
            }
        }
        // The last one at 0 is sqr(4) = 2: with a = 0 it would be 0.
        typeInto(dialog.xBox(), "0");
        pressSolve(dialog);
        EXPECT_EQ(dialog.yBox()->text(), "2");
        EXPECT_TRUE(messages.shown.empty());
    });
    choose("mnuFuncCal");
}

}  // namespace
