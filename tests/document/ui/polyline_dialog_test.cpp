/*
 * Tests the polyline dialog, which builds a chain one segment per OK. The chain is put into the
 * drawing as it grows and is completed once, when the dialog closes by close box, Escape or
 * finish(). nextField() tracks the row field where the next vertex goes: a fresh chain starts at
 * 11, and each stored segment moves it forward. The tests check error messages for bad boxes, the
 * 63-vertex and full-drawing limits, Growing notifications carrying the look shown, and one-step
 * undo. In change mode, a segment scrollbar pages through segments whose shared vertices stay
 * linked. The helpers type into the four point boxes and read stored field texts back.
 */
#include "document/ui/polyline_dialog.h"

#include <QCheckBox>
#include <array>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "accessible_names.h"
#include "document/ui/function_editor.h"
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

using PolylineDialogTest = DocumentUiFixture;

// Selecting everything first makes typed text replace the box's contents; empty text has nothing
// to type, so Backspace deletes the selection instead.
void retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    else QTest::keyClicks(edit, text);
}

// One segment as the user enters it: the end point (and the start point
// while its boxes are open), then OK.
void segment(PolylineDialog& d, const QString& x2, const QString& y2, const QString& x1 = {}, const QString& y1 = {})
{
    // A null QString, the default, leaves a start box untouched, while an empty one would clear
    // it; this matters once the start boxes are disabled after the first segment.
    if (!x1.isNull()) retype(d.x1Box(), x1);
    if (!y1.isNull()) retype(d.y1Box(), y1);
    retype(d.x2Box(), x2);
    retype(d.y2Box(), y2);
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
}

std::vector<std::string> texts(const RowValues& row, int from, int to)
{
    std::vector<std::string> out;
    // Fields are numbered from 1 but the row vector is indexed from 0; both ends of the range are
    // included.
    for (int f = from; f <= to; ++f) out.push_back(row[static_cast<std::size_t>(f - 1)].displayText());
    return out;
}

}  // namespace

TEST_F(PolylineDialogTest, FreshDialogForAdding)
{
    PolylineDialog d(nullptr, context);
    EXPECT_EQ(d.objectName(), "frmLines");
    EXPECT_EQ(d.windowTitle(), "多边形");
    d.prepareAdd();
    EXPECT_EQ(d.windowTitle(), "多边形-添加");
    EXPECT_EQ(d.okButton()->text(), "添加");
    EXPECT_TRUE(d.segmentBar()->isHidden());
    EXPECT_TRUE(d.segmentBox()->isReadOnly());
    EXPECT_EQ(d.segmentBox()->text(), "1");
    // A fresh chain puts its first vertex at field 11.
    EXPECT_EQ(d.nextField(), 11);
    // All four point boxes start at 0, so a first segment given only an end point starts at (0,0).
    for (QLineEdit* box : {d.x1Box(), d.y1Box(), d.x2Box(), d.y2Box()}) EXPECT_EQ(box->text(), "0");
    QStringList shown;
    for (const QLabel* l : d.findChildren<QLabel*>()) shown << l->text();
    for (const QGroupBox* g : d.findChildren<QGroupBox*>()) shown << g->title();
    for (const char* l : {"线条", "起点 X", "终点 X", "Y", "线条颜色", "线条宽度", "相关"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(l))) << l;
    const QStringList names = zel::testing::expectAccessibleNames(d);
    for (const char* n : {"线条", "起点X", "起点Y", "终点X", "终点Y", "线条颜色", "线条宽度"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(n))) << n;
}

TEST_F(PolylineDialogTest, AddBuildsTheChainAndDrawsItWhenClosed)
{
    addItem("x");
    ModalScript script;
    script.expect("frmLines", [this](QDialog& dialog) {
        auto& d = static_cast<PolylineDialog&>(dialog);
        segment(d, "1", "1", "0", "0");
        // After the first segment the start boxes are disabled and take the previous end point, so
        // every later segment continues the chain.
        EXPECT_FALSE(d.segmentBox()->isEnabled());
        EXPECT_FALSE(d.x1Box()->isEnabled());
        EXPECT_FALSE(d.y1Box()->isEnabled());
        EXPECT_EQ(d.x1Box()->text(), "1");  // the next segment starts at the end of this one
        EXPECT_EQ(d.y1Box()->text(), "1");
        EXPECT_EQ(d.x2Box()->text(), "");
        EXPECT_EQ(d.segmentBox()->text(), "2");
        // Worked positions: (0,0) and (1,1) fill fields 11 to 14, so the next vertex goes to 15;
        // each later segment adds two fields.
        EXPECT_EQ(d.nextField(), 15);
        EXPECT_EQ(document.lines().back(), "Line:(0,0)-(1,1)");

        // The end X box was cleared for the next segment, so OK fails its check and nextField()
        // does not move.
        QTest::mouseClick(d.okButton(), Qt::LeftButton);  // the end point is still empty
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "数值错误");
        EXPECT_EQ(messages.shown[0].text, "X2 的值不正确");
        EXPECT_EQ(d.nextField(), 15);

        segment(d, "2", "0");
        EXPECT_EQ(d.nextField(), 17);
        EXPECT_EQ(d.segmentBox()->text(), "3");
        EXPECT_EQ(document.lines().back(), "Line:(0,0)-(1,1)-(2,0)");
        // Segments only grow the chain, so the finishing add call has not happened; the chain
        // already takes row 2 next to y=x.
        EXPECT_EQ(addFuncCalls, 0);  // growing, not finished yet
        EXPECT_EQ(document.count(), 2);
        d.hiddenBox()->setChecked(true);
        retype(d.widthBox()->lineEdit(), "4");
    });
    PolylineDialog d(nullptr, context);
    d.prepareAdd();
    EXPECT_TRUE(d.run());

    ASSERT_EQ(document.count(), 2);
    EXPECT_EQ(document.lines()[1], "Line:(0,0)-(1,1)-(2,0)");
    // Field 17 stays empty after the last vertex.
    EXPECT_EQ(texts(document.row(2), 11, 17), (std::vector<std::string>{"0", "0", "1", "1", "2", "0", ""}));
    const PolylineItem p = document.polyline(2);
    EXPECT_EQ(p.kind(), ItemKind::Polyline);
    EXPECT_EQ(items.used(2), 2);
    EXPECT_TRUE(p.hidden());
    EXPECT_EQ(p.width(), 4);
    EXPECT_EQ(p.color(), d.colourBox()->color());
    EXPECT_EQ(addFuncCalls, 1);  // finished once, when the dialog closed
    // One Growing call per stored segment, a single add call when the dialog closed, and no
    // redraw.
    EXPECT_EQ(growingCalls, 2);
    EXPECT_EQ(reDrawCalls, 0);
}

// While it grows the chain is in the drawing with the look the dialog
// shows at each segment, so it can be drawn; closing the dialog stores the
// look shown then. Undo takes the whole chain away in one step.
TEST_F(PolylineDialogTest, TheGrowingChainCarriesTheLookShownAtEachSegment)
{
    addItem("x");
    const Rgb blue = rgb(0, 0, 255), green = rgb(0, 160, 0);
    struct Look {
        Rgb colour;
        double width;
        bool hidden;
    };
    // The look is recorded from the stored item each time a Growing change arrives, checking that
    // each segment carries the colour, width and hidden state shown at that moment.
    std::vector<Look> grown;
    document.subscribe([&](const DrawingChange& change) {
        if (change.kind != DrawingChange::Kind::Growing) return;
        const PolylineItem p = document.polyline(change.item);
        EXPECT_EQ(p.kind(), ItemKind::Polyline);
        EXPECT_EQ(items.used(change.item), change.item);
        grown.push_back({p.color(), p.width(), p.hidden()});
    });
    ModalScript script;
    script.expect("frmLines", [&](QDialog& dialog) {
        auto& d = static_cast<PolylineDialog&>(dialog);
        d.colourBox()->setColor(blue);
        retype(d.widthBox()->lineEdit(), "3");
        segment(d, "1", "1", "0", "0");
        ASSERT_EQ(grown.size(), 1u);
        EXPECT_EQ(grown[0].colour, blue);
        EXPECT_EQ(grown[0].width, 3);
        EXPECT_FALSE(grown[0].hidden);

        d.colourBox()->setColor(green);
        d.hiddenBox()->setChecked(true);
        segment(d, "2", "0");
        ASSERT_EQ(grown.size(), 2u);
        EXPECT_EQ(grown[1].colour, green);
        EXPECT_TRUE(grown[1].hidden);
        // The second segment continues from (1,1), so the chain has three vertices.
        EXPECT_EQ(document.polyline(2).vertices(), (std::vector<Vertex>{{0, 0}, {1, 1}, {2, 0}}));

        d.hiddenBox()->setChecked(false);  // the look when the dialog closes is the one kept
    });
    PolylineDialog d(nullptr, context);
    d.prepareAdd();
    EXPECT_TRUE(d.run());
    EXPECT_EQ(document.polyline(2).color(), green);
    EXPECT_FALSE(document.polyline(2).hidden());
    EXPECT_EQ(document.polyline(2).width(), 3);
    EXPECT_EQ(addFuncCalls, 1);

    ASSERT_TRUE(document.undo());
    // A single undo removes the whole chain and leaves only y=x.
    EXPECT_EQ(document.lines(), std::vector<std::string>{"y=x"});
}

// Adding says how the chain is finished; changing has nothing to finish.
TEST_F(PolylineDialogTest, OnlyAddingSaysHowToFinish)
{
    {
        PolylineDialog d(nullptr, context);
        d.prepareAdd();
        d.show();
        ASSERT_NE(d.finishHint(), nullptr);
        EXPECT_EQ(d.finishHint()->text(), "关闭窗口即完成");
        EXPECT_TRUE(d.finishHint()->isVisible());
        segment(d, "1", "1");
        // finish() completes the chain, just as closing would.
        d.finish();
    }
    PolylineDialog d(nullptr, context);
    d.prepareChange(1);
    d.show();
    EXPECT_FALSE(d.finishHint()->isVisible());
}

TEST_F(PolylineDialogTest, EscapeFinishesThePolylineLikeTheCloseBox)
{
    PolylineDialog d(nullptr, context);
    d.prepareAdd();
    ModalScript script;
    script.expect("frmLines", [](QDialog& dialog) {
        auto& d = static_cast<PolylineDialog&>(dialog);
        segment(d, "3", "4");
        // Escape ends the dialog like the close box and completes the one-segment chain from (0,0)
        // to (3,4).
        QTest::keyClick(d.x2Box(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    d.run();
    ASSERT_EQ(document.count(), 1);
    EXPECT_EQ(document.lines()[0], "Line:(0,0)-(3,4)");
    EXPECT_EQ(addFuncCalls, 1);
}

TEST_F(PolylineDialogTest, ClosingBeforeAnySegmentAddsNothing)
{
    ModalScript script;
    script.expect("frmLines", [](QDialog&) {});
    PolylineDialog d(nullptr, context);
    d.prepareAdd();
    // Closing with no stored segment makes run() return false and stores nothing at all.
    EXPECT_FALSE(d.run());
    EXPECT_EQ(document.count(), 0);
    EXPECT_EQ(addFuncCalls + growingCalls, 0);
}

TEST_F(PolylineDialogTest, TheChainStopsAtSixtyThreeVertices)
{
    PolylineDialog d(nullptr, context);
    d.prepareAdd();
    d.show();
    segment(d, "1", "0");
    // Count: the first segment gives vertices (0,0) and (1,0), and v from 3 to 63 adds 61 more,
    // making 63.
    for (int v = 3; v <= 63; ++v) segment(d, QString::number(v), "0");
    ASSERT_TRUE(messages.shown.empty());
    const std::vector<std::string> lines = document.lines();
    // The 64th vertex is refused with a message, and the drawing's lines stay exactly as before.
    segment(d, "64", "0");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "添加");
    EXPECT_EQ(messages.shown[0].text, "一条折线最多只能有 63 个顶点。");
    EXPECT_EQ(document.lines(), lines);
    d.finish();
    EXPECT_EQ(document.polyline(1).vertices().size(), 63u);
    EXPECT_EQ(document.polyline(1).vertices().back(), (Vertex{63, 0}));
}

TEST_F(PolylineDialogTest, AFullDrawingRefusesTheFirstSegment)
{
    // Every one of the kRows rows is filled, so the first segment has no row to go into.
    for (int i = 0; i < kRows; ++i) addItem("x");
    PolylineDialog d(nullptr, context);
    d.prepareAdd();
    // storeSegment() is the step OK performs; here it is called directly and fails without
    // changing the drawing.
    EXPECT_FALSE(d.storeSegment());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "添加");
    EXPECT_EQ(messages.shown[0].text, "最多只能绘制 128 个图形。");
    d.finish();
    EXPECT_EQ(document.count(), kRows);
    EXPECT_EQ(addFuncCalls + growingCalls, 0);
}

TEST_F(PolylineDialogTest, ChangeMovesASharedVertexAndKeepsTheLinePosition)
{
    installShapeDialogs(context, nullptr);
    {
        PolylineDialog d(nullptr, context);
        d.prepareAdd();
        segment(d, "1", "1");
        segment(d, "2", "0");
        d.finish();
    }
    addItem("x^2");
    // Redraws are counted from here so that only the one caused by the change is measured.
    const int redraws = reDrawCalls;

    FunctionListWindow list(nullptr, context, closing);
    list.syncList();
    list.selectItem(1);
    ModalScript script;
    script.expect("frmLines", [this](QDialog& dialog) {
        auto& d = static_cast<PolylineDialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), "多边形-修改");
        EXPECT_EQ(d.okButton()->text(), "修改");
        EXPECT_FALSE(d.segmentBar()->isHidden());
        // Change mode shows the segment scrollbar, ranging over the chain's two segments, and
        // opens on segment 1.
        EXPECT_EQ(d.segmentBar()->maximum(), 2);
        EXPECT_EQ(d.x2Box()->text(), "1");

        // A failed check stores nothing.
        retype(d.y1Box(), "y");
        // The start Y box reads "y", which is not a number, so nothing is stored and the line is
        // unchanged.
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_EQ(messages.shown.back().text, "Y1 的值不正确");
        EXPECT_EQ(document.lines()[0], "Line:(0,0)-(1,1)-(2,0)");

        retype(d.y1Box(), "0");
        // The leading space and the brackets are kept in the stored texts, as the field check
        // after the dialog shows.
        retype(d.x2Box(), " 3");
        retype(d.y2Box(), "(4)");
        retype(d.widthBox()->lineEdit(), "2");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_EQ(document.lines()[0], "Line:(0,0)-(3,4)-(2,0)");
        EXPECT_EQ(document.lines()[1], "y=x^2");

        d.segmentBar()->setValue(2);
        EXPECT_EQ(d.segmentBox()->text(), "2");
        // The vertex is shared, so segment 2's start shows the texts just entered as segment 1's
        // end.
        EXPECT_EQ(d.x1Box()->text(), " 3");  // segment 2 starts where segment 1 now ends
        EXPECT_EQ(d.y1Box()->text(), "(4)");
        EXPECT_EQ(d.x2Box()->text(), "2");
    });
    QTest::mouseClick(list.editButton(), Qt::LeftButton);

    // Fields 11 to 16 hold the three vertices: the typed texts for the changed vertex and the
    // originals for the others.
    EXPECT_EQ(texts(document.row(1), 11, 16), (std::vector<std::string>{"0", "0", " 3", "(4)", "2", "0"}));
    EXPECT_EQ(document.polyline(1).vertices(), (std::vector<Vertex>{{0, 0}, {3, 4}, {2, 0}}));
    EXPECT_EQ(document.polyline(1).width(), 2);
    EXPECT_EQ(items.used(1), 2);
    EXPECT_EQ(list.itemList()->item(0)->text(), "Line:(0,0)-(3,4)-(2,0)");
    EXPECT_EQ(reDrawCalls, redraws + 1);
}

TEST_F(PolylineDialogTest, TheEditorButtonsOpenTheShapeDialogs)
{
    installShapeDialogs(context, nullptr);
    ModalScript script;
    script.expect("frmEdit", [](QDialog& dialog) {
        auto& e = static_cast<FunctionEditor&>(dialog);
        ASSERT_TRUE(e.polylineButton()->isEnabled());
        QTest::mouseClick(e.polylineButton(), Qt::LeftButton);
        // Once the polyline dialog closes, the editor closes too instead of returning to the user.
        EXPECT_FALSE(e.isVisible());  // the editor goes once the polyline dialog closed
    });
    script.expect("frmLines", [](QDialog& dialog) {
        auto& d = static_cast<PolylineDialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), "多边形-添加");
        segment(d, "1", "2");
    });
    script.expect("frmEdit", [](QDialog& dialog) {
        auto& e = static_cast<FunctionEditor&>(dialog);
        ASSERT_TRUE(e.conicButton()->isEnabled());
        // The conic button opens the dialog named frmSpecial, which the script closes without
        // storing.
        QTest::mouseClick(e.conicButton(), Qt::LeftButton);
    });
    script.expect("frmSpecial", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "圆锥曲线-添加");
    });
    FunctionListWindow list(nullptr, context, closing);
    // Neither editor run stores anything itself, so addFunction() returns false both times.
    EXPECT_FALSE(list.addFunction());
    EXPECT_FALSE(list.addFunction());
    // Only the polyline, stored by its own dialog, remains, with one add call.
    EXPECT_EQ(document.lines(), std::vector<std::string>{"Line:(0,0)-(1,2)"});
    EXPECT_EQ(addFuncCalls, 1);
}

// One segment with what an input method types: the start point's boxes
// (when given), the end point's, then OK.
void enterSegment(PolylineDialog& d, std::array<QString, 4> texts)
{
    QLineEdit* boxes[] = {d.x1Box(), d.y1Box(), d.x2Box(), d.y2Box()};
    // Null entries skip a box, so the start boxes can be left alone once they are disabled.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].isNull()) zel::testing::typeWithInputMethod(boxes[i], texts[i]);
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
}

// The point boxes read what the expression box reads: input-method
// characters and constant expressions. A new vertex is stored as its
// number; a changed one as typed when it reads as a number, else as the
// number text of its value.
TEST_F(PolylineDialogTest, PointBoxesTakeConstantExpressions)
{
    {
        PolylineDialog d(nullptr, context);
        d.prepareAdd();
        d.show();
        // Full-width digits and the full-width minus are read as 3 and -1; √4 gives 2.
        enterSegment(d, {"３", "－1", "√4", "pi/2"});
        enterSegment(d, {QString(), QString(), "sqr(9)/2", "1/4"});
        EXPECT_TRUE(messages.shown.empty());
        d.finish();
    }
    ASSERT_EQ(document.count(), 1);
    // The line text shows pi/2 to 14 significant digits, while the stored vertex keeps the full
    // double value.
    EXPECT_EQ(document.lines()[0], "Line:(3,-1)-(2,1.5707963267949)-(1.5,0.25)");
    EXPECT_EQ(document.polyline(1).vertices(),
              (std::vector<Vertex>{{3, -1}, {2, 1.5707963267948966}, {1.5, 0.25}}));

    PolylineDialog d(nullptr, context);
    d.prepareChange(1);
    d.show();
    enterSegment(d, {" 5", "√(16)", "1/8", "－2"});
    EXPECT_TRUE(messages.shown.empty());
    // Worked values: " 5" reads as a number, so it is kept as typed; √(16), 1/8 and －2 are stored
    // as 4, 0.125 and -2. Fields 15 and 16, the last vertex, are untouched.
    EXPECT_EQ(texts(document.row(1), 11, 16), (std::vector<std::string>{" 5", "4", "0.125", "-2", "1.5", "0.25"}));
    EXPECT_EQ(document.lines()[0], "Line:(5,4)-(0.125,-2)-(1.5,0.25)");

    // An expression of x is no number.
    retype(d.x2Box(), "2x");
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "X2 的值不正确");
}
