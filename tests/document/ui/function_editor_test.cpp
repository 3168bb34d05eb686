/*
 * Drives the function editor dialog through scripted modal sessions: each ModalScript expectation
 * runs against the dialog named "frmEdit" when it goes modal, types into its boxes with key clicks
 * or input-method events, then presses OK or closes it. Once run() returns, the tests read the
 * fixture's item table, the recorded message boxes and the change counters to see what was stored
 * and which kind of redraw the main window would do. A refused entry shows the editor again, so a
 * test queues one expectation per showing, consumed in order. Two parameterised suites list which
 * texts the number boxes store and which they refuse.
 */
#include <QInputMethodEvent>

#include "document/ui/function_editor.h"
#include "widgets/expression_check_line.h"
#include "document/item_fields.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <set>

#include "accessible_names.h"
#include "document/function_row.h"
#include "document/start_colour.h"
#include "document_ui_fixture.h"
#include "input_method_typing.h"
#include "engine/normaliser.h"
#include "widgets/color_box.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/width_box.h"

using namespace zel;
using zel::testing::DocumentUiFixture;
using zel::testing::ModalScript;

namespace {

using FunctionEditorTest = DocumentUiFixture;

// Gathers every label text and group box title under the widget, so a caption can be checked
// whatever kind of child carries it.
QStringList texts(const QWidget& w)
{
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>()) out << l->text();
    for (const QGroupBox* g : w.findChildren<QGroupBox*>()) out << g->title();
    return out;
}

// Replaces the whole content as a user would: select all, then the typed keys overwrite the
// selection. An empty text types nothing, so a Backspace deletes the selection; without it the old
// text would stay in the box.
void type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
}

using zel::testing::typeWithInputMethod;

}  // namespace

// A newly built editor is in adding mode with its defaults: constant 1, both range boxes "----"
// (open), width 1, not hidden.
TEST_F(FunctionEditorTest, FreshEditorForAdding)
{
    FunctionEditor editor(nullptr, context);
    EXPECT_EQ(editor.objectName(), "frmEdit");
    EXPECT_EQ(editor.windowTitle(), "添加");
    EXPECT_EQ(editor.okButton()->text(), "添加");
    EXPECT_EQ(editor.expressionBox()->text(), "");
    EXPECT_EQ(editor.expressionBox()->toolTip(), "请尽量规范表达式");
    EXPECT_EQ(editor.constantBox()->text(), "1");
    EXPECT_EQ(editor.xMinBox()->text(), "----");
    EXPECT_EQ(editor.xMaxBox()->text(), "----");
    EXPECT_EQ(editor.widthBox()->text(), "1");
    EXPECT_EQ(editor.hiddenBox()->text(), "暂时隐藏");
    EXPECT_FALSE(editor.hiddenBox()->isChecked());
    EXPECT_EQ(editor.conicButton()->text(), "圆锥曲线");
    EXPECT_EQ(editor.polylineButton()->text(), "多边形");
    // Their dialogs are not there yet.
    EXPECT_FALSE(editor.conicButton()->isEnabled());
    EXPECT_FALSE(editor.polylineButton()->isEnabled());
    // The captions are looked up as a set, so moving one between a label and a group box title
    // does not break the test.
    const QStringList labels = texts(editor);
    for (const char* l : {"函数表达式  Y=", "自定常量a", "X最小值", "X最大值", "线条颜色", "线条宽度", "取值", "相关"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(l))) << l;
}

// Each new editor takes its start colour from the palette through the fixture's seeded generator;
// more than five distinct colours in forty editors rule out a fixed choice.
TEST_F(FunctionEditorTest, StartColoursComeFromThePaletteAndAvoidTheDrawnOnes)
{
    std::set<Rgb> seen;
    const auto& palette = startPalette();
    for (int i = 0; i < 40; ++i) {
        FunctionEditor editor(nullptr, context);
        const Rgb c = editor.colourBox()->color();
        EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end()) << c;
        seen.insert(c);
    }
    EXPECT_GT(seen.size(), 5u);  // drawn from the generator, not fixed

    // With an item drawn in each palette colour but one that reads well on
    // the default picture, that one comes.
    const Rgb left = rgb(0, 140, 50);
    // Every palette colour except the one kept aside gets an item drawn in it.
    for (Rgb c : palette) {
        if (c == left) continue;
        RowValues row = document.newRow();
        normaliseFunction(row, FunctionAttributes{0, static_cast<float>(c), 1, "----", "----", 1.0f}, "x");
        ASSERT_TRUE(document.add(row));
    }
    // With only that colour undrawn, ten fresh editors all pick it, so colours already in use are
    // avoided while one is free.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(FunctionEditor(nullptr, context).colourBox()->color(), left);
}

TEST_F(FunctionEditorTest, AddStoresTheRowAppendsTheLineAndDraws)
{
    ModalScript script;
    // The scripted colour dialog returns pure red for pick(); it is stored as the single 255.0f
    // checked below.
    dialogs.colors.push_back(rgb(255, 0, 0));
    script.expect("frmEdit", [this](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        // Spaces around the text and the capital X are normalised away: the display text becomes
        // "x^2" and the list line "y=x^2".
        type(e.expressionBox(), "  X^2 ");
        type(e.xMinBox(), "-1");
        type(e.xMaxBox(), "2");
        type(e.constantBox(), "2.5");
        type(e.widthBox()->lineEdit(), "3");
        e.colourBox()->pick();
        e.hiddenBox()->click();
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    FunctionEditor editor(nullptr, context);
    editor.prepareAdd();
    ASSERT_TRUE(editor.run());

    ASSERT_EQ(items.count(), 1);
    EXPECT_EQ(items.lines()[0], "y=x^2");
    // Rows are numbered from 1; used(1) being 1 marks the first row as taken.
    EXPECT_EQ(items.used(1), 1);
    EXPECT_EQ(items.at(1, field::Hide), Value::int16(1));
    EXPECT_EQ(items.at(1, field::Color), Value::single(255.0f));
    EXPECT_EQ(items.at(1, field::DrawWidth), Value::int16(3));
    EXPECT_EQ(items.at(1, field::ConstA), Value::single(2.5f));
    EXPECT_EQ(items.xMax(1), "2");
    EXPECT_EQ(items.xMin(1), "-1");
    // A plain power of x is stored as Algebraic; a text with a named function such as sinx is
    // stored as WithFunction in the change test.
    EXPECT_EQ(items.kind(1), ItemKind::Algebraic);
    EXPECT_EQ(items.text(1), "x^2");
    // An add notifies the main window once as an appended item, with no full redraw.
    EXPECT_EQ(addFuncCalls, 1);
    EXPECT_EQ(reDrawCalls, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FunctionEditorTest, RejectedExpressionShowsTheEditorAgainWithItSelected)
{
    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        type(e.expressionBox(), "x+");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        EXPECT_EQ(e.expressionBox()->text(), "x+");  // what the user typed stays
        EXPECT_EQ(e.expressionBox()->selectedText(), "x+");
        // The emptied box is refused too, and its message has no reason line.
        type(e.expressionBox(), "");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        type(e.expressionBox(), "sinx");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    FunctionEditor editor(nullptr, context);
    ASSERT_TRUE(editor.run());
    // Two refusals give two messages; the third showing, with sinx, is accepted silently.
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& m : messages.shown) EXPECT_EQ(m.title, "表达式错误");
    // A refused text: the reason is the second line; an empty box has none.
    EXPECT_EQ(messages.shown[0].text, "程序无法识别输入的表达式，请检查表达式是否正确。\n第 2 个字符：'+' 后缺少运算数");
    EXPECT_EQ(messages.shown[1].text, "程序无法识别输入的表达式，请检查表达式是否正确。");
    // Only the accepted text reaches the table, as a single list line.
    EXPECT_EQ(items.lines(), std::vector<std::string>{"y=sinx"});
    EXPECT_EQ(addFuncCalls, 1);
}

TEST_F(FunctionEditorTest, ClosingTheEditorStoresNothing)
{
    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        type(static_cast<FunctionEditor&>(d).expressionBox(), "x");
        // Closing the dialog instead of pressing OK makes run() return false and stores nothing.
        d.close();
    });
    FunctionEditor editor(nullptr, context);
    EXPECT_FALSE(editor.run());
    EXPECT_EQ(items.count(), 0);
    EXPECT_EQ(addFuncCalls, 0);
}

TEST_F(FunctionEditorTest, ChangeFillsTheControlsAndReplacesTheLine)
{
    // addItem turns counting off while it adds, so these three rows leave every counter at zero.
    addItem("x");
    addItem("2x+1", rgb(0, 128, 0), true);
    addItem("x^3");
    FunctionEditor editor(nullptr, context);
    // Row 2 is the second item added: green and hidden, whose values must fill the controls.
    editor.prepareChange(2);
    EXPECT_EQ(editor.windowTitle(), "修改(&E)");
    EXPECT_EQ(editor.okButton()->text(), "修改");
    // The box shows the stored display text, not the text originally typed.
    EXPECT_EQ(editor.expressionBox()->text(), QString::fromStdString(items.text(2)));
    EXPECT_TRUE(editor.hiddenBox()->isChecked());
    EXPECT_EQ(editor.colourBox()->color(), rgb(0, 128, 0));
    EXPECT_EQ(editor.widthBox()->text(), "2");
    EXPECT_EQ(editor.constantBox()->text(), "1");

    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        // Only the expression is replaced; the hide flag and colour loaded from row 2 are kept
        // when stored.
        type(e.expressionBox(), " SINX ");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(editor.run());
    EXPECT_EQ(items.count(), 3);
    // List lines are indexed from 0, so row 2's line is at index 1 and becomes "y=" plus its new
    // display text.
    EXPECT_EQ(items.lines()[1], "y=" + items.text(2));
    EXPECT_EQ(items.kind(2), ItemKind::WithFunction);
    EXPECT_EQ(items.hideFlag(2), 1);
    EXPECT_EQ(items.color(2), rgb(0, 128, 0));
    EXPECT_EQ(items.lines()[0], "y=x");
    EXPECT_EQ(items.lines()[2], "y=x^3");
    // A change notifies a full redraw, not an appended item.
    EXPECT_EQ(reDrawCalls, 1);
    EXPECT_EQ(addFuncCalls, 0);
}

TEST_F(FunctionEditorTest, RejectedChangeLeavesTheItemIntact)
{
    addItem("x^2");
    addItem("sinx");
    // A copy of the whole table, compared field by field and as a whole after the refused
    // attempts.
    const ItemTable before = items;
    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        type(e.expressionBox(), "sin(");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        type(e.expressionBox(), "");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    // The third showing is closed, so run() reports no change.
    script.expect("frmEdit", [](QDialog& d) { d.close(); });
    FunctionEditor editor(nullptr, context);
    editor.prepareChange(1);
    EXPECT_FALSE(editor.run());

    ASSERT_EQ(messages.shown.size(), 2u);
    // The unmatched '(' is the fourth character of "sin(", counted from 1.
    EXPECT_EQ(messages.shown[0].text,
              "程序无法识别输入的表达式，请检查表达式是否正确。\n第 4 个字符：括号不配对，'(' 后面没有对应的右括号");
    // Changing with an empty box: the message without the closing full stop.
    EXPECT_EQ(messages.shown[1].text, "程序无法识别输入的表达式，请检查表达式是否正确");
    // Fields are numbered 1 through kFields.
    for (int f = 1; f <= kFields; ++f) EXPECT_EQ(items.at(1, f), before.at(1, f)) << "field " << f;
    EXPECT_TRUE(items == before);
    EXPECT_EQ(reDrawCalls, 0);
}

TEST_F(FunctionEditorTest, A129thItemIsRefusedAndNothingIsOverwritten)
{
    // The table is filled to kRows items, alternating two texts; the refusal message gives that
    // limit as 128.
    for (int i = 0; i < kRows; ++i) addItem(i % 2 ? "x" : "x^2");
    const ItemTable before = items;
    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        type(e.expressionBox(), "cosx");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    FunctionEditor editor(nullptr, context);
    // Although "cosx" is a valid expression, the full table refuses the add, titled with the
    // adding caption, and nothing is overwritten.
    EXPECT_FALSE(editor.run());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "添加");
    EXPECT_EQ(messages.shown[0].text, "最多只能绘制 128 个图形。");
    EXPECT_TRUE(items == before);
    EXPECT_EQ(addFuncCalls, 0);
}

namespace {

// Three typed texts and what each should be stored as; the constant is compared as a single float.
struct BoxCase {
    const char* xMin;
    const char* constA;
    const char* xMax;
    const char* storedXMin;
    float storedA;
    const char* storedXMax;
};

// Lets gtest name a failing case by its typed texts.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << "'" << c.xMin << "' '" << c.constA << "' '" << c.xMax << "'"; }

class NumberBoxes : public DocumentUiFixture, public ::testing::WithParamInterface<BoxCase> {};

}  // namespace

// The range boxes and a take constant expressions, stored as their number
// texts; a range box may stay open ("----" or empty), and may use a.
TEST_P(NumberBoxes, StoreConstantExpressionsAsNumberTexts)
{
    const BoxCase c = GetParam();
    ModalScript script;
    script.expect("frmEdit", [c](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        type(e.expressionBox(), "x");
        // Input-method typing delivers the full-width and symbol characters of the last cases as
        // composed text.
        typeWithInputMethod(e.xMinBox(), QString::fromUtf8(c.xMin));
        typeWithInputMethod(e.constantBox(), QString::fromUtf8(c.constA));
        typeWithInputMethod(e.xMaxBox(), QString::fromUtf8(c.xMax));
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    FunctionEditor editor(nullptr, context);
    ASSERT_TRUE(editor.run());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(items.xMin(1), c.storedXMin);
    EXPECT_EQ(items.at(1, field::ConstA), Value::single(c.storedA));
    EXPECT_EQ(items.xMax(1), c.storedXMax);
}

// Range texts are stored with up to 15 significant digits and trailing zeros dropped: 2pi/3 gives
// 2.09439510239320, stored as "2.0943951023932". Small numbers use exponent form ("1E-05"), spaces
// are trimmed, "----" and "" stay open, and a range box using a takes the constant typed in the
// same showing: with a = 3, "2a" stores "6".
INSTANTIATE_TEST_SUITE_P(Texts, NumberBoxes, ::testing::Values(
    BoxCase{"-1", "2.5", "2", "-1", 2.5f, "2"},
    BoxCase{"-pi", "1", "pi", "-3.14159265358979", 1.0f, "3.14159265358979"},
    BoxCase{"2pi/3", "1/2", "sqr2", "2.0943951023932", 0.5f, "1.4142135623731"},
    BoxCase{" 2.50 ", "PI", "2*PI", "2.5", static_cast<float>(3.14159265358979), "6.28318530717959"},
    BoxCase{"----", "-1", "", "----", -1.0f, ""},
    BoxCase{"-a", "3", "2a", "-3", 3.0f, "6"},
    BoxCase{"0.00001", "1E+05", "sqr(abs(-4))", "1E-05", 100000.0f, "2"},
    // The widest and the smallest a a single holds; input-method characters.
    BoxCase{"－1", "3e38", "３", "-1", 3e38f, "3"}, BoxCase{"-1", "1e-40", "√4", "-1", 1e-40f, "2"}));

namespace {

// One refused entry: the caption the message must begin with, the accessor for the box, and the
// typed text.
struct RefusedBox {
    const char* label;
    // A pointer to an accessor lets one table name any of the three number boxes; it is called as
    // (e.*c.box)().
    SelectAllLineEdit* (FunctionEditor::*box)() const;
    const char* typed;
};

void PrintTo(const RefusedBox& c, std::ostream* os) { *os << c.label << " '" << c.typed << "'"; }

class RefusedNumberBox : public DocumentUiFixture, public ::testing::WithParamInterface<RefusedBox> {};

}  // namespace

// A text that is neither a number nor a constant expression is refused with
// a message naming the box, which is selected when the editor shows again.
TEST_P(RefusedNumberBox, NamesTheBoxAndStoresNothing)
{
    const RefusedBox c = GetParam();
    ModalScript script;
    script.expect("frmEdit", [c](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        type(e.expressionBox(), "x");
        // Only the box under test gets the bad text; the expression "x" is valid, so the refusal
        // can come only from that box.
        type((e.*c.box)(), QString::fromUtf8(c.typed));
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    script.expect("frmEdit", [c](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        // The refused text stays in its box and is selected, ready to be overwritten.
        EXPECT_EQ((e.*c.box)()->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ((e.*c.box)()->selectedText(), QString::fromUtf8(c.typed));
        d.close();
    });
    FunctionEditor editor(nullptr, context);
    EXPECT_FALSE(editor.run());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "数值错误");
    // The message begins with the caption of the refused box.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(c.label))) << messages.shown[0].text.toStdString();
    EXPECT_EQ(items.count(), 0);
    EXPECT_EQ(addFuncCalls, 0);
}

// Refused texts include a comma decimal, letters, x in a number box, a in its own box, an empty
// constant (unlike the range boxes, where empty means open), and texts with no finite value such
// as 1/0 and ln(-1).
INSTANTIATE_TEST_SUITE_P(Texts, RefusedNumberBox, ::testing::Values(
    RefusedBox{"X最小值", &FunctionEditor::xMinBox, "2,5"}, RefusedBox{"X最大值", &FunctionEditor::xMaxBox, "abc"},
    RefusedBox{"X最大值", &FunctionEditor::xMaxBox, "x"}, RefusedBox{"自定常量a", &FunctionEditor::constantBox, "x"},
    RefusedBox{"自定常量a", &FunctionEditor::constantBox, "2a"}, RefusedBox{"自定常量a", &FunctionEditor::constantBox, ""},
    RefusedBox{"X最小值", &FunctionEditor::xMinBox, "1/0"}, RefusedBox{"X最小值", &FunctionEditor::xMinBox, "ln(-1)"},
    // a is kept as a single float: beyond its range, or so small that it
    // would be kept as 0, is no value for a.
    RefusedBox{"自定常量a", &FunctionEditor::constantBox, "1e300"},
    RefusedBox{"自定常量a", &FunctionEditor::constantBox, "-1e39"},
    RefusedBox{"自定常量a", &FunctionEditor::constantBox, "1e-50"}));

// Opening an item for change and pressing OK keeps its function: the
// display text the editor shows normalises to the same evaluator text.
TEST_F(FunctionEditorTest, AChangeStoredUnchangedKeepsTheFunction)
{
    // For each text the table is emptied, the item added, then opened for change and confirmed
    // unedited; both the stored expression and the display text must survive the round trip.
    for (const char* typed : {"0.00001x", "x^0.000001", "10000000000000000x", "123456789012345678", "sin2x",
                              "sinx^2+3sin2pix", "ax^2"}) {
        // clearAll runs with counting off so its clearing notification is not counted.
        counting = false;
        document.clearAll();
        counting = true;
        addItem(typed);
        const std::string expression = items.expression(1);
        const std::string display = items.text(1);
        ModalScript script;
        script.expect("frmEdit", [](QDialog& d) {
            QTest::mouseClick(static_cast<FunctionEditor&>(d).okButton(), Qt::LeftButton);
        });
        FunctionEditor editor(nullptr, context);
        editor.prepareChange(1);
        ASSERT_TRUE(editor.run()) << typed;
        EXPECT_EQ(items.expression(1), expression) << typed;
        EXPECT_EQ(items.text(1), display) << typed;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// What the evaluators cannot read is refused when stored: the expression
// message, no item and no list line.
TEST_F(FunctionEditorTest, AnExpressionTheEvaluatorsCannotReadIsRefused)
{
    for (const char* typed : {"(x+)", "ln-x", "x()", "(/x)"}) {
        // Messages are cleared on each pass so exactly one is checked per typed text.
        messages.shown.clear();
        ModalScript script;
        script.expect("frmEdit", [typed](QDialog& d) {
            auto& e = static_cast<FunctionEditor&>(d);
            type(e.expressionBox(), QString::fromUtf8(typed));
            QTest::mouseClick(e.okButton(), Qt::LeftButton);
        });
        script.expect("frmEdit", [](QDialog& d) { d.close(); });
        FunctionEditor editor(nullptr, context);
        EXPECT_FALSE(editor.run()) << typed;
        ASSERT_EQ(messages.shown.size(), 1u) << typed;
        EXPECT_EQ(messages.shown[0].title, "表达式错误");
        EXPECT_EQ(items.count(), 0) << typed;
        EXPECT_TRUE(items.lines().empty()) << typed;
        EXPECT_EQ(addFuncCalls, 0);
    }
}

// The line under the expression box follows every keystroke: the reading
// of an accepted text, or the reason of a refusal with its place marked.
TEST_F(FunctionEditorTest, TheLineUnderTheBoxExplainsWhatIsTyped)
{
    FunctionEditor editor(nullptr, context);
    editor.show();
    ExpressionCheckLine* line = editor.explanationLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->accessibleName(), "表达式说明");
    EXPECT_EQ(line->text(), "");

    QLineEdit* box = editor.expressionBox();
    QStringList afterEachKey;
    // Records the line's text after each textChanged, giving one entry per character of "x+": the
    // reading after "x", the refusal after "x+".
    const auto connection =
        QObject::connect(box, &QLineEdit::textChanged, [&] { afterEachKey << line->text(); });
    typeWithInputMethod(box, "x+");
    QObject::disconnect(connection);
    EXPECT_EQ(afterEachKey, (QStringList{"y = x", "第 2 个字符：'+' 后缺少运算数"}));
    // The mark starts from 0: start 1, length 1 covers the '+' that the message calls character 2.
    EXPECT_EQ(line->markedStart(), 1);
    EXPECT_EQ(line->markedLength(), 1);

    struct Case { const char* typed; const char* line; int start, length; };
    // Accepted texts mark nothing (length 0). In "  2*-x" the spaces count, so the mark starts at
    // 3 and covers the two characters "*-", given as characters 4–5; for "sinh(x)" the mark covers
    // the four letters of the unknown name.
    for (const Case& c : {Case{"sin2x", "y = sin(2*x)", 0, 0}, Case{"1/2x", "y = 1/2*x", 0, 0},
                          Case{"|x|", "y = abs(x)", 0, 0}, Case{"x²", "y = x^2", 0, 0},
                          Case{"ｓｉｎ（２ｘ）", "y = sin(2*x)", 0, 0}, Case{"x^-1", "y = x^(-1)", 0, 0},
                          Case{"sinh(x)", "未知的函数名 'sinh'", 0, 4},
                          Case{"（x＋1", "第 1 个字符：括号不配对，'（' 后面没有对应的右括号", 0, 1},
                          Case{"  2*-x", "第 4–5 个字符：运算符后的负数要加括号，请写作 *(-…)", 3, 2}}) {
        typeWithInputMethod(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line)) << c.typed;
        EXPECT_EQ(line->markedStart(), c.start) << c.typed;
        EXPECT_EQ(line->markedLength(), c.length) << c.typed;
    }
    // Emptying the box clears both the line and its mark.
    typeWithInputMethod(box, "");
    EXPECT_EQ(line->text(), "");
    EXPECT_EQ(line->markedLength(), 0);
}

TEST_F(FunctionEditorTest, EveryInputBoxHasItsOwnAccessibleName)
{
    FunctionEditor editor(nullptr, context);
    // The helper returns the accessible names it found; seven are expected, six of them checked by
    // value below.
    const QStringList names = zel::testing::expectAccessibleNames(editor);
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(editor.expressionBox()->accessibleName(), "函数表达式 Y=");
    EXPECT_EQ(editor.constantBox()->accessibleName(), "自定常量a");
    EXPECT_EQ(editor.xMinBox()->accessibleName(), "X最小值");
    EXPECT_EQ(editor.xMaxBox()->accessibleName(), "X最大值");
    EXPECT_EQ(editor.colourBox()->accessibleName(), "线条颜色");
    // The width box's accessible name sits on its inner line edit, not on the box.
    EXPECT_EQ(editor.widthBox()->lineEdit()->accessibleName(), "线条宽度");
}
