// The geometry tools opened through the main window's menus and used as a
// user would: boxes typed, "求解" pressed, the result read off the labels.
#include <QLabel>

#include "accessible_names.h"
#include "tools/ui/distance_dialogs.h"
#include "tools/ui/two_lines_dialog.h"
#include "tools_ui_fixture.h"

using namespace zel;
using namespace zel::testing;

namespace {

using ToolsUiTest = ToolsUiFixture;

// The callback given to script.expect for frm2Point holds all checks on the open dialog; choose
// below opens the dialog from the tools menu, and messages records each message box shown.
TEST_F(ToolsUiTest, TwoPointDistanceFromTheToolsMenu)
{
    start();
    script.expect("frm2Point", [this](QDialog& d) {
        auto& dialog = static_cast<TwoPointDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "两点间距离");
        EXPECT_EQ(expectAccessibleNames(dialog), (QStringList{"点1X", "点1Y", "点2X", "点2Y"}));
        // Tab from x1 visits the boxes in reading order, then the solve button.
        EXPECT_EQ(tabOrder(dialog.x1Box(), 5), (QStringList{"txtX1", "txtY1", "txtX2", "txtY2", "cmdOK"}));
        EXPECT_EQ(dialog.distanceLabel()->text(), "距离=");
        for (auto* box : {dialog.x1Box(), dialog.y1Box(), dialog.x2Box(), dialog.y2Box()}) EXPECT_EQ(box->text(), "0");

        // x1 empty and y2 letters: only the x1 message; the label keeps its text.
        typeInto(dialog.x1Box(), "");
        typeInto(dialog.y2Box(), "abc");
        // Two boxes are bad, yet only one message appears, because checking stops at the first.
        pressSolve(dialog);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "数值错误");
        EXPECT_EQ(messages.shown[0].text, "x1 的值不正确");
        // A refusal leaves the label's earlier text.
        EXPECT_EQ(dialog.distanceLabel()->text(), "距离=");
        typeInto(dialog.x1Box(), "1");
        pressSolve(dialog);
        ASSERT_EQ(messages.shown.size(), 2u);
        // With x1 fixed, the remaining fault in y2 is reported next.
        EXPECT_EQ(messages.shown[1].text, "y2 的值不正确");

        typeInto(dialog.y1Box(), "2");
        typeInto(dialog.x2Box(), "4");
        typeInto(dialog.y2Box(), "6");
        // Return triggers the solve: (1,2) to (4,6) is √(9+16) = 5, and no new message appears.
        QTest::keyClick(dialog.y2Box(), Qt::Key_Return);  // the default button
        EXPECT_EQ(dialog.distanceLabel()->text(), "距离= 5");
        EXPECT_EQ(messages.shown.size(), 2u);
    });
    choose("mnu2Point");
    // Closing discards: the next opening starts from the defaults.
    script.expect("frm2Point", [](QDialog& d) {
        EXPECT_EQ(static_cast<TwoPointDialog&>(d).x1Box()->text(), "0");
        EXPECT_EQ(static_cast<TwoPointDialog&>(d).distanceLabel()->text(), "距离=");
    });
    // pop2Point is a second entry that opens the same dialog, here checked for fresh defaults.
    choose("pop2Point");
}

TEST_F(ToolsUiTest, PointToLineDistanceFromTheToolsMenu)
{
    start();
    script.expect("frmPointToLine", [this](QDialog& d) {
        auto& dialog = static_cast<PointToLineDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "点到直线距离");
        EXPECT_EQ(expectAccessibleNames(dialog), (QStringList{"点X", "点Y", "直线A", "直线B", "直线C"}));
        EXPECT_EQ(tabOrder(dialog.xBox(), 6), (QStringList{"txtX", "txtY", "txta", "txtb", "txtc", "cmdOK"}));
        EXPECT_EQ((QStringList{dialog.xBox()->text(), dialog.yBox()->text(), dialog.aBox()->text(),
                               dialog.bBox()->text(), dialog.cBox()->text()}),
                  (QStringList{"0", "0", "1", "1", "0"}));
        // The defaults describe x+y=0 and the point (0,0), which lies on it, so the distance is 0.
        pressSolve(dialog);
        EXPECT_EQ(dialog.distanceLabel()->text(), "距离= 0");

        typeInto(dialog.cBox(), "1");
        // With C = 1 the distance is |1|/√2 = 0.707106781186547.
        pressSolve(dialog);
        EXPECT_EQ(dialog.distanceLabel()->text(), "距离= 0.707106781186547");

        // No line: a message instead of a division by zero.
        typeInto(dialog.aBox(), "0");
        typeInto(dialog.bBox(), "0");
        pressSolve(dialog);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "数值错误");
        EXPECT_EQ(messages.shown[0].text, "A,B 不能同时为0");
        // The refusal keeps the previous result on the label.
        EXPECT_EQ(dialog.distanceLabel()->text(), "距离= 0.707106781186547");

        typeInto(dialog.aBox(), "3");
        typeInto(dialog.bBox(), "4");
        typeInto(dialog.cBox(), "10");
        pressSolve(dialog);
        // |3·0+4·0+10|/√(9+16) = 10/5 = 2.
        EXPECT_EQ(dialog.distanceLabel()->text(), "距离= 2");
    });
    choose("mnuPointToLine");
    script.expect("frmPointToLine", [](QDialog& d) {
        EXPECT_EQ(static_cast<PointToLineDialog&>(d).cBox()->text(), "0");
    });
    // Reopened through popPointToLine, C is back at its default 0 although 10 was typed.
    choose("popPointToLine");
}

TEST_F(ToolsUiTest, TwoLinesFromTheToolsMenu)
{
    start();
    script.expect("frm2Line", [this](QDialog& d) {
        auto& dialog = static_cast<TwoLinesDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "两直线相关");
        EXPECT_EQ(expectAccessibleNames(dialog),
                  (QStringList{"直线1A", "直线1B", "直线1C", "直线2A", "直线2B", "直线2C"}));
        EXPECT_EQ(tabOrder(dialog.a1Box(), 7),
                  (QStringList{"txta1", "txtb1", "txtc1", "txta2", "txtb2", "txtc2", "cmdOK"}));
        // Before any solve, the labels hold only their caption and one space.
        EXPECT_EQ(dialog.intersectionLabel()->text(), "交点 ");
        EXPECT_EQ(dialog.angleLabel()->text(), "夹角 ");
        pressSolve(dialog);
        // The default texts already give parallel lines.
        EXPECT_EQ(dialog.intersectionLabel()->text(), "交点  无交点(平行)");
        EXPECT_EQ(dialog.angleLabel()->text(), "夹角  0(平行)");

        // Y = X and X + Y - 2 = 0.
        typeInto(dialog.b1Box(), "-1");
        typeInto(dialog.c2Box(), "-2");
        // The slopes 1 and −1 make 1+k1·k2 zero, hence pi/2; y=x meets x+y=2 at (1,1).
        pressSolve(dialog);
        EXPECT_EQ(dialog.intersectionLabel()->text(), "交点  (1,1)");
        EXPECT_EQ(dialog.angleLabel()->text(), "夹角  pi/2");

        // Line 2 no line: its own message, the labels keep their texts.
        typeInto(dialog.a2Box(), "0");
        typeInto(dialog.b2Box(), "0");
        pressSolve(dialog);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "数值错误");
        EXPECT_EQ(messages.shown[0].text, "A2,B2 不能同时为0");
        // The intersection label still shows (1,1) from the last good solve.
        EXPECT_EQ(dialog.intersectionLabel()->text(), "交点  (1,1)");

        // A1 empty and letters in C2: only the A1 message.
        typeInto(dialog.a1Box(), "");
        typeInto(dialog.c2Box(), "c");
        pressSolve(dialog);
        ASSERT_EQ(messages.shown.size(), 2u);
        // A1 is checked before C2, so the count rises by exactly one, with the A1 message.
        EXPECT_EQ(messages.shown[1].text, "请输入直线 1 正确的 A1 的值");
    });
    choose("mnu2Line");
    script.expect("frm2Line", [](QDialog& d) {
        // c2Box is back at its default 1 although c was typed into it.
        EXPECT_EQ(static_cast<TwoLinesDialog&>(d).c2Box()->text(), "1");
    });
    choose("pop2Line");
}

}  // namespace
