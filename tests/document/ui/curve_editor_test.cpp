// The function editor with the curves that are not graphs of a function:
// the kind read from the text, the boxes that go with it, the row stored,
// changed and refused.
#include "document/ui/function_editor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "document/curve_row.h"
#include "document/item_fields.h"
#include "document_ui_fixture.h"
#include "input_method_typing.h"
#include "widgets/expression_check_line.h"
#include "widgets/select_all_line_edit.h"

using namespace zel;
using zel::testing::DocumentUiFixture;
using zel::testing::ModalScript;
using zel::testing::typeWithInputMethod;

namespace {

using CurveEditorTest = DocumentUiFixture;

// Goes through the input-method helper so characters such as θ and ≤ arrive as committed text
// rather than key presses.
void typeText(QLineEdit* edit, const QString& text) { typeWithInputMethod(edit, text); }

// Runs the editor modally: the script types the expression and, where given, the range into the
// min and max boxes, then clicks OK. The result is what run() returns, true when a row was stored.
bool storeTyped(FunctionEditor& editor, const char* typed, const char* t0 = nullptr, const char* t1 = nullptr)
{
    ModalScript script;
    script.expect("frmEdit", [&](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        typeText(e.expressionBox(), QString::fromUtf8(typed));
        if (t0) typeText(e.xMinBox(), QString::fromUtf8(t0));
        if (t1) typeText(e.xMaxBox(), QString::fromUtf8(t1));
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    return editor.run();
}

}  // namespace

TEST_F(CurveEditorTest, TheExplanationLineNamesTheKindAndTheRangeBoxesFollowIt)
{
    FunctionEditor editor(nullptr, context);
    editor.show();
    ExpressionCheckLine* line = editor.explanationLine();
    struct Case {
        const char* typed;
        const char* line;
        bool rangeShown;
        const char* minLabel;
    };
    // The range frame is shown for an explicit function, a parametric or polar curve, and a text
    // that does not read; its min box is named after the curve's variable.
    for (const Case& c : {Case{"x^2+y^2=4", "隐函数曲线：x^2+y^2=4", false, "X最小值"},
                          Case{"x=cos t; y=sin t", "参数方程：x=cos(t)，y=sin(t)（0≤t≤2π）", true, "t最小值"},
                          Case{"r=2sinθ", "极坐标方程：r=2*sin(θ)（0≤θ≤2π）", true, "θ最小值"},
                          Case{"x+y<=4; x≥0", "不等式区域：x+y≤4，x≥0", false, "X最小值"},
                          Case{"y=2x+1", "y = 2*x+1", true, "X最小值"},
                          Case{"x^2+y^2=", "等号或不等号的一边是空的", true, "X最小值"},
                          Case{"x^2/4-y^2/9=1", "双曲线 x²/4 - y²/9 = 1，焦点 (±√13, 0)，渐近线 y = ±(3/2)x", false,
                               "X最小值"},
                          Case{"y^2=4x", "抛物线 y² = 4x，焦点 (1, 0)，准线 x = -1", false, "X最小值"},
                          Case{"2x+1", "y = 2*x+1", true, "X最小值"}}) {
        // All cases type into one editor; the explanation line and range frame update from the
        // typed text alone, without pressing OK.
        typeWithInputMethod(editor.expressionBox(), QString::fromUtf8(c.typed));
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line)) << c.typed;
        EXPECT_EQ(editor.rangeFrame()->isVisible(), c.rangeShown) << c.typed;
        if (c.rangeShown) {
            EXPECT_EQ(editor.xMinBox()->accessibleName(), QString::fromUtf8(c.minLabel)) << c.typed;
        }
    }
}

TEST_F(CurveEditorTest, EachKindIsStoredAsItsItem)
{
    struct Case {
        const char* typed;
        ItemKind kind;
        const char* line;
    };
    for (const Case& c : {Case{"x^2/9+y^2/4=1", ItemKind::ImplicitCurve, "x^2/9+y^2/4=1"},
                          Case{"x=cos t; y=sin t", ItemKind::ParametricCurve, "x=cos(t)，y=sin(t)（0≤t≤2π）"},
                          Case{"r=1+cosθ", ItemKind::PolarCurve, "r=1+cos(θ)（0≤θ≤2π）"},
                          Case{"y>2x-1; x+y<=4", ItemKind::InequalityRegion, "y>2*x-1，x+y≤4"},
                          Case{"y=x^2", ItemKind::Algebraic, "y=x^2"}}) {
        FunctionEditor editor(nullptr, context);
        editor.prepareAdd();
        ASSERT_TRUE(storeTyped(editor, c.typed)) << c.typed;
        const int row = items.count();
        EXPECT_EQ(items.kind(row), c.kind) << c.typed;
        EXPECT_EQ(items.lines().back(), c.line) << c.typed;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CurveEditorTest, TheParameterRangeComesFromTheRangeBoxes)
{
    FunctionEditor editor(nullptr, context);
    editor.prepareAdd();
    ASSERT_TRUE(storeTyped(editor, "x=cos t; y=sin t", "0", "pi"));
    const CurveItem item(items, 1);
    EXPECT_EQ(item.t0Text(), "0");
    // "pi" is stored as its value to 15 significant digits, and the list line shows that range in
    // place of 2π.
    EXPECT_EQ(item.t1Text(), "3.14159265358979");
    EXPECT_EQ(items.lines().back(), "x=cos(t)，y=sin(t)（0≤t≤3.14159265358979）");
    // parameterRange turns the stored range texts back into numbers for drawing.
    const auto [t0, t1] = item.parameterRange(item.reading());
    EXPECT_DOUBLE_EQ(t0, 0);
    EXPECT_NEAR(t1, 3.14159265358979, 1e-12);
}

TEST_F(CurveEditorTest, AChangeFillsTheBoxesWithTheTypedText)
{
    {
        FunctionEditor editor(nullptr, context);
        editor.prepareAdd();
        ASSERT_TRUE(storeTyped(editor, "xy=1"));
    }
    FunctionEditor editor(nullptr, context);
    editor.prepareChange(1);
    EXPECT_EQ(editor.expressionBox()->text(), "xy=1");
    // isVisibleTo is used because the editor is not shown; an implicit curve such as xy=1 has no
    // range.
    EXPECT_FALSE(editor.rangeFrame()->isVisibleTo(&editor));
    // Changing row 1 to a polar curve replaces the row and its kind, so the count stays 1.
    ASSERT_TRUE(storeTyped(editor, "r=2"));
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(items.kind(1), ItemKind::PolarCurve);
}

TEST_F(CurveEditorTest, ATextThatDoesNotReadIsRefusedWithItsReason)
{
    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        typeText(e.expressionBox(), "x^2=y=1");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    // After the refusal the dialog stays open and is shown again; this second step rejects it, so
    // run() returns false.
    script.expect("frmEdit", [](QDialog& d) { static_cast<FunctionEditor&>(d).reject(); });
    FunctionEditor editor(nullptr, context);
    editor.prepareAdd();
    EXPECT_FALSE(editor.run());
    EXPECT_EQ(items.count(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("方程中只能有一个等号"));
}
