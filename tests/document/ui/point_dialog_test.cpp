/*
 * Tests the point dialog, both alone and as reached from the function editor and the list window,
 * plus the conic dialog's vertices box. x and y are typed as constant expressions through an
 * input-method helper, then the stored PointItem is checked: values, typed texts, label, colour
 * and line text. Failed checks must leave the dialog open with nothing stored. Changes are checked
 * to keep the typed texts and to undo in one step. installShapeDialogs wires the editor's and
 * list's shape buttons to these dialogs before the script answers them.
 */
#include "document/ui/point_dialog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "accessible_names.h"
#include "document/ui/conic_dialog.h"
#include "document/ui/function_editor.h"
#include "document/ui/function_list_window.h"
#include "document/ui/shape_dialogs.h"
#include "document_ui_fixture.h"
#include "input_method_typing.h"
#include "widgets/color_box.h"
#include "widgets/select_all_line_edit.h"

using namespace zel;
using zel::testing::DocumentUiFixture;
using zel::testing::ModalScript;

namespace {

using PointDialogTest = DocumentUiFixture;

// Text goes through the input-method typing helper rather than plain key clicks, so the boxes get
// committed text the way an input method sends it.
void typeInto(QLineEdit* edit, const QString& text) { zel::testing::typeWithInputMethod(edit, text); }

}  // namespace

TEST_F(PointDialogTest, AddingAPointByConstantExpressions)
{
    ModalScript script;
    // The fixture hands this colour out on the next colour pick, as the colour the point is stored
    // with shows.
    dialogs.colors.push_back(rgb(0, 128, 0));
    script.expect("frmPoint", [](QDialog& dialog) {
        auto& d = static_cast<PointDialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), "点-添加");
        // In an empty drawing the suggested label is A.
        EXPECT_EQ(d.labelBox()->text(), "A");  // the next free letter
        typeInto(d.xBox(), "pi/3");
        typeInto(d.yBox(), "√2");
        d.colourBox()->pick();
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    PointDialog d(nullptr, context);
    d.prepareAdd();
    zel::testing::expectAccessibleNames(d);
    // run() shows the dialog modally, and the script answers it; true means the point was stored.
    EXPECT_TRUE(d.run());
    ASSERT_EQ(document.count(), 1);
    const PointItem p = document.point(1);
    EXPECT_TRUE(p.isPoint());
    EXPECT_EQ(p.label(), "A");
    EXPECT_EQ(p.xText(), "pi/3");
    // pi/3 is evaluated to about 1.0471975512, while xText() keeps the text as typed.
    EXPECT_NEAR(*p.x(), std::acos(-1.0) / 3, 1e-14);
    EXPECT_NEAR(*p.y(), std::sqrt(2.0), 1e-14);
    EXPECT_EQ(p.color(), rgb(0, 128, 0));
    // rfind with position 0 only matches at the start, so this is a prefix test on the first line.
    EXPECT_EQ(document.lines().front().rfind("点 A(", 0), 0u);
    EXPECT_EQ(addFuncCalls, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PointDialogTest, AFailedCheckKeepsTheDialogOpenWithWhatWasTyped)
{
    const struct {
        QString x, y, label;
    } cases[] = {
        {"x", "0", ""},
        {"1", "sqr(-1)", ""},
        {"1", "2", "ABCDEFGHIJ"},
    };
    // Each case fails a single check: an expression of x, the sqr(-1) value, or a ten-letter
    // label.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x.toStdString() + " " + c.y.toStdString() + " " + c.label.toStdString());
        // The fixture lives across the loop, so the messages are cleared per case to count exactly
        // one.
        messages.shown.clear();
        PointDialog d(nullptr, context);
        d.prepareAdd();
        d.show();
        typeInto(d.xBox(), c.x);
        typeInto(d.yBox(), c.y);
        if (!c.label.isEmpty()) typeInto(d.labelBox(), c.label);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.xBox()->text(), c.x);
        EXPECT_EQ(document.count(), 0);
    }
}

TEST_F(PointDialogTest, ChangingAPointKeepsItsTypedTexts)
{
    PointDialog first(nullptr, context);
    first.prepareAdd();
    typeInto(first.xBox(), "2pi/3");
    typeInto(first.yBox(), "-1");
    typeInto(first.labelBox(), "P");
    // store() stores without showing the dialog, which sets up item 1 for the change below.
    ASSERT_TRUE(first.store());

    PointDialog change(nullptr, context);
    // prepareChange(1) loads item 1 into the boxes and switches the title and OK caption to change
    // mode.
    change.prepareChange(1);
    EXPECT_EQ(change.windowTitle(), "点-修改");
    EXPECT_EQ(change.okButton()->text(), "修改");
    EXPECT_EQ(change.xBox()->text(), "2pi/3");
    EXPECT_EQ(change.labelBox()->text(), "P");
    typeInto(change.yBox(), "1/2");
    change.hiddenBox()->setChecked(true);
    ASSERT_TRUE(change.store());
    EXPECT_EQ(document.count(), 1);
    // The y box now reads -11/2, which evaluates to 0.5.
    EXPECT_EQ(*document.point(1).y(), 0.5);
    EXPECT_TRUE(document.point(1).hidden());
    EXPECT_EQ(document.point(1).xText(), "2pi/3");
    // The change is one undo step, so undo brings back the earlier y of -1.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(*document.point(1).y(), -1);
}

TEST_F(PointDialogTest, TheFunctionEditorOffersThePointDialog)
{
    installShapeDialogs(context, nullptr);
    ModalScript script;
    script.expect("frmEdit", [](QDialog& dialog) {
        // The editor's point button is found by its object name, cmdPoint.
        auto* point = dialog.findChild<QPushButton*>("cmdPoint");
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->text(), "点");
        EXPECT_TRUE(point->isEnabled());
        QTest::mouseClick(point, Qt::LeftButton);
    });
    script.expect("frmPoint", [](QDialog& dialog) {
        auto& d = static_cast<PointDialog&>(dialog);
        typeInto(d.xBox(), "1");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    FunctionEditor editor(nullptr, context);
    editor.prepareAdd();
    editor.run();
    ASSERT_EQ(document.count(), 1);
    // Only x was typed; the untouched y box yields 0 in the stored line.
    EXPECT_EQ(document.lines().front(), "点 A(1, 0)");
}

TEST_F(PointDialogTest, NewConicsMarkTheirVerticesAndStoredOnesKeepTheirChoice)
{
    ConicDialog add(nullptr, context);
    add.prepareAdd();
    EXPECT_EQ(add.verticesBox()->text(), "标出顶点");
    EXPECT_TRUE(add.verticesBox()->isChecked());
    add.selectKind(ItemKind::Ellipse);
    typeInto(add.aBox(), "3");
    typeInto(add.bBox(), "2");
    ASSERT_TRUE(add.store());
    EXPECT_TRUE(document.conic(1).verticesMarked());

    // A conic stored without the choice (field empty) opens with the box clear.
    RowValues row = document.row(1);
    ConicInput input;
    input.kind = ItemKind::Ellipse;
    input.a = "3";
    input.b = "2";
    writeConicRow(row, *checkConic(input).parameters, input, 1);
    // Writing over row 1 this way drops the stored choice, so the row reads as not marked.
    document.change(1, row);
    EXPECT_FALSE(document.conic(1).verticesMarked());
    ConicDialog change(nullptr, context);
    change.prepareChange(1);
    EXPECT_FALSE(change.verticesBox()->isChecked());
    change.selectKind(ItemKind::Circle);
    // The vertices box is hidden when the kind is a circle.
    EXPECT_TRUE(change.verticesBox()->isHidden());
}

TEST_F(PointDialogTest, TheListWindowChangesAPointThroughItsDialog)
{
    installShapeDialogs(context, nullptr);
    PointDialog add(nullptr, context);
    add.prepareAdd();
    typeInto(add.xBox(), "1");
    typeInto(add.yBox(), "2");
    ASSERT_TRUE(add.store());

    FunctionListWindow list(nullptr, context, closing);
    // The list is filled from the document without being shown, and the point is selected as item
    // 1.
    list.syncList();
    list.selectItem(1);
    ModalScript script;
    script.expect("frmPoint", [](QDialog& dialog) {
        auto& d = static_cast<PointDialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), "点-修改");
        EXPECT_EQ(d.xBox()->text(), "1");
        typeInto(d.xBox(), "-3");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    // The edit button opens the point dialog for a point item, not the function editor.
    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    // Typing into the x box appended to "1", so it reads 1-3, which stores x as -3.
    EXPECT_EQ(document.lines(), std::vector<std::string>{"点 A(-3, 2)"});
    EXPECT_EQ(list.itemList()->count(), 1);
}
