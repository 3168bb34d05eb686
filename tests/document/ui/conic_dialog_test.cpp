/*
 * Drives the conic-section dialog through the shared document fixture: a fresh dialog's captions
 * and defaults, how each type shows, hides and relabels the value boxes, and adding, changing and
 * refusing rows. Widgets are reached through the dialog's accessors and driven by mouse clicks and
 * input-method typing. Modal runs are answered by a ModalScript keyed on the object name
 * "frmSpecial". Results are read back from the fixture's document, item table, shown messages and
 * call counters, where an add counts in addFuncCalls and a change in reDrawCalls. Every test calls
 * prepareAdd or prepareChange before run or store.
 */
#include "document/ui/conic_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "accessible_names.h"
#include "document/conic_row.h"
#include "document/ui/function_list_window.h"
#include "document/ui/shape_dialogs.h"
#include "document_ui_fixture.h"
#include "input_method_typing.h"
#include "widgets/color_box.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/width_box.h"

using namespace zel;
using zel::testing::DocumentUiFixture;
using zel::testing::ModalScript;

namespace {

using ConicDialogTest = DocumentUiFixture;

// Key by key; what is beyond ASCII comes from the input method.
void typeWithIme(QLineEdit* edit, const QString& text)
{
    zel::testing::typeWithInputMethod(edit, text);
}

// Collects the text of every QLabel and the title of every QGroupBox under the widget, so a test
// can check that a caption is shown without knowing which widget carries it.
QStringList labels(const QWidget& w)
{
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>()) out << l->text();
    for (const QGroupBox* g : w.findChildren<QGroupBox*>()) out << g->title();
    return out;
}

// Adds a conic through a dialog: type, values a, b, r, X, Y, OK.
void fill(ConicDialog& d, ItemKind kind, const QString& a, const QString& b, const QString& r, const QString& x = "0",
          const QString& y = "0")
{
    // Picks the type by clicking 4 pixels in from the option's left edge at half its height. The
    // type comes before the typing because it decides which boxes are shown and whether the shift
    // boxes are enabled.
    QTest::mouseClick(d.option(kind), Qt::LeftButton, {}, QPoint(4, d.option(kind)->height() / 2));
    typeWithIme(d.aBox(), a);
    typeWithIme(d.bBox(), b);
    typeWithIme(d.rBox(), r);
    // For a circle the shift boxes are disabled, so the x and y arguments are ignored there and
    // the boxes keep the letters a and b.
    if (d.xBox()->isEnabled()) typeWithIme(d.xBox(), x);
    if (d.yBox()->isEnabled()) typeWithIme(d.yBox(), y);
}

}  // namespace

TEST_F(ConicDialogTest, FreshDialogForAdding)
{
    ConicDialog d(nullptr, context);
    EXPECT_EQ(d.objectName(), "frmSpecial");
    EXPECT_EQ(d.windowTitle(), "圆锥曲线");
    // Before prepareAdd the title is the bare dialog name; prepareAdd adds "-添加" and sets the OK
    // caption.
    d.prepareAdd();
    EXPECT_EQ(d.windowTitle(), "圆锥曲线-添加");
    EXPECT_EQ(d.okButton()->text(), "添加");
    const std::pair<ItemKind, const char*> captions[] = {
        {ItemKind::Circle, "圆      (x-a)^2+(y-b)^2=r^2"}, {ItemKind::Ellipse, "椭圆     x^2/a^2+y^2/b^2=1"},
        {ItemKind::HyperbolaX, "双曲线x  x^2/a^2-y^2/b^2=1"}, {ItemKind::HyperbolaY, "双曲线y  y^2/a^2-x^2/b^2=1"},
        {ItemKind::ParabolaX, "抛物线x  y^2=2px"}, {ItemKind::ParabolaY, "抛物线y  x^2=2py"}};
    for (const auto& [kind, caption] : captions) {
        EXPECT_EQ(d.option(kind)->text(), QString::fromUtf8(caption));
        EXPECT_EQ(d.option(kind)->accessibleName(), QString::fromUtf8(caption));
        EXPECT_FALSE(d.option(kind)->isChecked());  // the user picks the type first
    }
    // PlainX is what the dialog reports while no option is checked; the check on OK refuses it
    // first.
    EXPECT_EQ(d.selectedKind(), ItemKind::PlainX);  // no type picked
    EXPECT_EQ(d.aBox()->text(), "0");
    EXPECT_EQ(d.bBox()->text(), "0");
    EXPECT_EQ(d.rBox()->text(), "1");
    EXPECT_EQ(d.xBox()->text(), "0");
    EXPECT_EQ(d.yBox()->text(), "0");
    EXPECT_EQ(d.guidesBox()->text(), "作出准线");
    EXPECT_FALSE(d.guidesBox()->isHidden());
    EXPECT_EQ(d.hiddenBox()->text(), "暂时隐藏");
    EXPECT_EQ(d.widthBox()->text(), "1");
    // The shown labels keep their leading spaces and the padding in the X caption, while the
    // accessible names checked at 441 are the same words with the spaces dropped.
    const QStringList shown = labels(d);
    for (const char* l : {" a 取值", " b 取值", " r 取值", "将图像平移至    X", "Y", "线条颜色", "线条宽度", "取值", "相关"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(l))) << l;
    const QStringList names = zel::testing::expectAccessibleNames(d);
    for (const char* n : {"a 取值", "b 取值", "r 取值", "将图像平移至X", "将图像平移至Y", "线条颜色", "线条宽度"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(n))) << n;
}

TEST_F(ConicDialogTest, EachTypeArrangesTheBoxes)
{
    const struct {
        ItemKind kind;
        bool ab, r;
        const char* rLabel;
        const char* x;
        bool shiftEnabled, guides;
        const char* guidesCaption;
        int guidesPlace;
    } cases[] = {
        {ItemKind::Circle, true, true, " r 取值", "a", false, false, "作出准线", 0},
        {ItemKind::Ellipse, true, false, " r 取值", "0", true, false, "作出准线", 0},
        {ItemKind::HyperbolaX, true, false, " r 取值", "0", true, true, "作出渐近线", 1},
        {ItemKind::HyperbolaY, true, false, " r 取值", "0", true, true, "作出渐近线", 1},
        {ItemKind::ParabolaX, false, true, " p 取值", "0", true, true, "作出准线", 2},
        {ItemKind::ParabolaY, false, true, " p 取值", "0", true, true, "作出准线", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ConicDialog d(nullptr, context);
        d.prepareAdd();
        d.xBox()->setText("7");
        d.selectKind(c.kind);
        EXPECT_EQ(d.selectedKind(), c.kind);
        EXPECT_EQ(!d.aBox()->isHidden(), c.ab);
        EXPECT_EQ(!d.bBox()->isHidden(), c.ab);
        EXPECT_EQ(!d.rBox()->isHidden(), c.r);
        EXPECT_EQ(!d.radiusLabel()->isHidden(), c.r);
        if (c.r) {
            EXPECT_EQ(d.radiusLabel()->text(), QString::fromUtf8(c.rLabel));
            // The r box's accessible name follows its relabelled caption with the spaces
            // simplified, so " p 取值" becomes "p 取值" for both parabolas.
            EXPECT_EQ(d.rBox()->accessibleName(), QString::fromUtf8(c.rLabel).simplified());
        }
        EXPECT_EQ(d.xBox()->text(), QString::fromUtf8(c.x));
        EXPECT_EQ(d.yBox()->text(), c.kind == ItemKind::Circle ? QString("b") : QString("0"));
        EXPECT_EQ(d.xBox()->isEnabled(), c.shiftEnabled);
        EXPECT_EQ(d.yBox()->isEnabled(), c.shiftEnabled);
        EXPECT_EQ(!d.guidesBox()->isHidden(), c.guides);
        if (c.guides) {
            EXPECT_EQ(d.guidesBox()->text(), QString::fromUtf8(c.guidesCaption));
            // guidesPlace is 1 for both hyperbolas and 2 for both parabolas; it is checked only
            // where the guides box is shown.
            EXPECT_EQ(d.guidesPlace(), c.guidesPlace);
        }
    }
}

TEST_F(ConicDialogTest, AddingACircleStoresTheRowAndDrawsIt)
{
    ModalScript script;
    // The fixture's colour dialog answers the next pick with this colour, which the stored row
    // must then carry.
    dialogs.colors.push_back(rgb(0, 128, 255));
    // The script runs inside the modal loop that run() starts at 504, so all of this happens while
    // the dialog is showing.
    script.expect("frmSpecial", [](QDialog& dialog) {
        auto& d = static_cast<ConicDialog&>(dialog);
        fill(d, ItemKind::Circle, "1", "-2", "3");
        d.colourBox()->pick();
        d.hiddenBox()->setChecked(true);
        typeWithIme(d.widthBox()->lineEdit(), "3");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    ConicDialog d(nullptr, context);
    d.prepareAdd();
    EXPECT_TRUE(d.run());
    ASSERT_EQ(document.count(), 1);
    // The line substitutes a, b and r into the equation without simplifying, so b = -2 gives
    // "Y--2".
    EXPECT_EQ(document.lines(), std::vector<std::string>{"(X-1)^2+(Y--2)^2=3^2"});
    const ConicItem c = document.conic(1);
    EXPECT_EQ(c.kind(), ItemKind::Circle);
    EXPECT_EQ(c.a(), 1);
    EXPECT_EQ(c.b(), -2);
    EXPECT_EQ(c.r(), 3);
    EXPECT_TRUE(c.hidden());
    EXPECT_EQ(c.color(), rgb(0, 128, 255));
    EXPECT_EQ(c.width(), 3);
    // An add counts one addFuncCalls and no reDrawCalls; the first item's entry count is 1.
    EXPECT_EQ(items.used(1), 1);
    EXPECT_EQ(addFuncCalls, 1);
    EXPECT_EQ(reDrawCalls, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConicDialogTest, AFailedCheckShowsItsMessageAndKeepsTheDialogOpen)
{
    const struct {
        ItemKind kind;  // PlainX: no type picked
        QString a, b, r, x;
        const char* title;
        const char* text;
    } cases[] = {
        {ItemKind::PlainX, "1", "1", "1", "0", "请选择类型", "请先选择圆锥曲线的类型"},
        {ItemKind::Ellipse, "0", "1", "1", "0", "请输入正确的取值", "a 的值必须大于0"},
        {ItemKind::HyperbolaX, "1", "-1", "1", "0", "请输入正确的取值", "b 的值必须大于0"},
        {ItemKind::ParabolaX, "0", "0", "0", "0", "请输入正确的取值", "p 的值不正确"},
        {ItemKind::Ellipse, "2", "1", "1", "x", "请输入正确的数字", "X 的值不正确"},
        // r and p are stored as single floats.
        {ItemKind::Circle, "0", "0", "1e39", "0", "请输入正确的取值", "请输入正确的 r 值"},
        {ItemKind::Circle, "0", "0", "1e-50", "0", "请输入正确的取值", "请输入正确的 r 值"},
        {ItemKind::ParabolaY, "0", "0", "1e-50", "0", "请输入正确的取值", "p 的值不正确"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared per case, so each case must produce exactly one message.
        messages.shown.clear();
        ConicDialog d(nullptr, context);
        d.prepareAdd();
        d.show();
        // For the PlainX case nothing is filled, and OK is pressed with no type picked.
        if (c.kind != ItemKind::PlainX) fill(d, c.kind, c.a, c.b, c.r, c.x);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.text));
        // A refused OK keeps the dialog open and what was typed in place, and writes no row.
        EXPECT_TRUE(d.isVisible());
        if (c.kind != ItemKind::PlainX) {
            EXPECT_EQ(d.aBox()->text(), c.a);  // what the user typed stays
        }
        EXPECT_EQ(document.count(), 0);
    }
    EXPECT_EQ(addFuncCalls, 0);
}

// A parabola shows no a and b boxes: what they hold stops nothing. Every box
// reads what the expression box reads.
TEST_F(ConicDialogTest, OnlyTheShownBoxesAreCheckedAndTheyTakeExpressions)
{
    ConicDialog d(nullptr, context);
    d.prepareAdd();
    d.show();
    fill(d, ItemKind::Ellipse, "abc", "", "1");
    // Switching to ParabolaX after typing "abc" into a hides the a box, and the store below
    // succeeds, so a hidden box is never checked.
    QTest::mouseClick(d.option(ItemKind::ParabolaX), Qt::LeftButton, {}, QPoint(4, d.option(ItemKind::ParabolaX)->height() / 2));
    ASSERT_TRUE(d.aBox()->isHidden());
    typeWithIme(d.rBox(), "1/4");
    typeWithIme(d.xBox(), "－1");
    typeWithIme(d.yBox(), "√4");
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(document.count(), 1);
    // The r box's 1/4 becomes 0.25, the full-width "－1" becomes -1 and "√4" becomes 2, giving
    // "(Y-2)^2=2*0.25*(X--1)".
    EXPECT_EQ(document.lines(), std::vector<std::string>{"(Y-2)^2=2*0.25*(X--1)"});
    EXPECT_EQ(document.conic(1).r(), 0.25);

    ConicDialog circle(nullptr, context);
    circle.prepareAdd();
    circle.show();
    fill(circle, ItemKind::Circle, "３", "pi/2", "sqr(9)");
    QTest::mouseClick(circle.okButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(document.count(), 2);
    // The full-width "３" reads as 3, "sqr(9)" as 3, and pi/2 is written to 14 significant digits.
    EXPECT_EQ(document.lines()[1], "(X-3)^2+(Y-1.5707963267949)^2=3^2");
}

TEST_F(ConicDialogTest, AFullDrawingRefusesTheConic)
{
    // Filling all kRows rows leaves no room, so store shows the limit message and returns false
    // without writing.
    for (int i = 0; i < kRows; ++i) addItem("x");
    ConicDialog d(nullptr, context);
    d.prepareAdd();
    d.selectKind(ItemKind::Circle);
    EXPECT_FALSE(d.store());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "添加");
    EXPECT_EQ(messages.shown[0].text, "最多只能绘制 128 个图形。");
    EXPECT_EQ(document.count(), kRows);
}

TEST_F(ConicDialogTest, ChangeFillsFromTheRowAndGivesTheTextOfAnAdd)
{
    // An ellipse added with the shift (1, -1), and one added at the origin
    // and then moved there, carry the same equation text.
    ConicDialog first(nullptr, context);
    first.prepareAdd();
    fill(first, ItemKind::Ellipse, "3", "2", "1", "1", "-1");
    ASSERT_TRUE(first.store());
    ConicDialog second(nullptr, context);
    second.prepareAdd();
    fill(second, ItemKind::HyperbolaY, "3", "2", "1", "0", "0");
    second.guidesBox()->setChecked(true);
    ASSERT_TRUE(second.store());
    // A third, ordinary item follows, so the conic changed at row 2 is not the last row.
    addItem("x^2");

    ConicDialog change(nullptr, context);
    // prepareChange fills every box, the type, the guides choice and the colour from row 2.
    change.prepareChange(2);
    EXPECT_EQ(change.windowTitle(), "圆锥曲线-修改");
    EXPECT_EQ(change.okButton()->text(), "修改");
    EXPECT_EQ(change.selectedKind(), ItemKind::HyperbolaY);
    EXPECT_EQ(change.aBox()->text(), "3");
    EXPECT_EQ(change.bBox()->text(), "2");
    EXPECT_EQ(change.xBox()->text(), "0");
    EXPECT_EQ(change.guidesBox()->text(), "作出渐近线");
    EXPECT_TRUE(change.guidesBox()->isChecked());
    EXPECT_EQ(change.colourBox()->color(), document.conic(2).color());

    // Turning row 2 into an ellipse with shift (1, -1) makes it equal to row 1, so both rows carry
    // the same text.
    change.selectKind(ItemKind::Ellipse);
    typeWithIme(change.xBox(), "1");
    typeWithIme(change.yBox(), "-1");
    const int drawn = addFuncCalls;
    ASSERT_TRUE(change.store());
    EXPECT_EQ(document.conic(2).text(), document.conic(1).text());
    EXPECT_EQ(document.lines()[1], "(X-1)^2/3^2+(Y--1)^2/2^2=1");
    EXPECT_EQ(document.count(), 3);  // changed in place
    EXPECT_EQ(items.used(2), 3);     // the entry count when it was stored
    // A change redraws once and adds nothing, the reverse of the add counters checked at 516.
    EXPECT_EQ(reDrawCalls, 1);
    EXPECT_EQ(addFuncCalls, drawn);
}

TEST_F(ConicDialogTest, AFailedChangeLeavesTheItemAndItsLine)
{
    ConicDialog add(nullptr, context);
    add.prepareAdd();
    fill(add, ItemKind::ParabolaX, "0", "0", "2", "1", "0");
    ASSERT_TRUE(add.store());
    const ItemTable before = items;

    ConicDialog change(nullptr, context);
    change.prepareChange(1);
    // On a change a parabola's p is shown in the r box under the relabelled caption, as on an add.
    EXPECT_EQ(change.radiusLabel()->text(), " p 取值");
    EXPECT_EQ(change.rBox()->text(), "2");
    EXPECT_EQ(change.xBox()->text(), "1");
    typeWithIme(change.rBox(), "0");
    EXPECT_FALSE(change.store());
    EXPECT_EQ(messages.shown.back().text, "p 的值不正确");
    // The refusal at 655 leaves the whole table equal to the snapshot taken before the change, and
    // nothing is redrawn.
    EXPECT_TRUE(items == before);
    EXPECT_EQ(reDrawCalls, 0);
}

TEST_F(ConicDialogTest, TheListWindowChangesAConicThroughTheDialog)
{
    // Installing the shape dialogs lets the list window's edit button open the conic dialog for a
    // conic row.
    installShapeDialogs(context, nullptr);
    ConicDialog add(nullptr, context);
    add.prepareAdd();
    fill(add, ItemKind::Circle, "0", "0", "2");
    ASSERT_TRUE(add.store());

    FunctionListWindow list(nullptr, context, closing);
    list.syncList();
    list.selectItem(1);
    ModalScript script;
    // Runs when the edit button clicked at 681 opens the dialog modally.
    script.expect("frmSpecial", [](QDialog& dialog) {
        auto& d = static_cast<ConicDialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), "圆锥曲线-修改");
        EXPECT_EQ(d.selectedKind(), ItemKind::Circle);
        EXPECT_EQ(d.xBox()->text(), "a");  // a circle's shift boxes keep their letters
        typeWithIme(d.rBox(), "5");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    // r = 5 gives "=5^2" on the same row; the list still holds one entry because the change is
    // made in place.
    EXPECT_EQ(document.lines(), std::vector<std::string>{"(X-0)^2+(Y-0)^2=5^2"});
    EXPECT_EQ(list.itemList()->count(), 1);
}
