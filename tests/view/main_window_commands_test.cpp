// The main window's document commands, mouse and keys, driven as a user
// would: menus, the pop-up menu, the surface, typed characters, and the
// scripted dialogs and message boxes.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <cmath>
#include <sys/stat.h>

#include "document/document_file.h"
#include "document/recovery_file.h"
#include "document/ui/conic_dialog.h"
#include "document/ui/document_commands.h"
#include "document/ui/polyline_dialog.h"
#include <QRadioButton>
#include "document/ui/function_editor.h"
#include "document/ui/function_list_window.h"
#include "document/function_row.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "scripted_dialogs.h"
#include "settings/ui/settings_dialog.h"
#include "widgets/color_box.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/width_box.h"
#include "view/main_menus.h"
#include "view/main_navigation.h"
#include "view/main_status_bar.h"
#include "view/main_window.h"
#include "view/surface_widget.h"

using namespace zel;
using zel::testing::ModalScript;
using zel::testing::listed;
using Answer = zel::MessageBoxes::Answer;

namespace {

// Fixture for these tests. Message boxes, file dialogs and the colour picker take their answers
// from the fixture's lists (messages.answers, dialogs.saveNames, dialogs.openNames,
// dialogs.colors). Each modal window is answered by a handler queued on the ModalScript under its
// object name, before the action that opens it.
struct MainWindowCommandsTest : zel::testing::MainWindowFixture {
    // Starts the window with the list window hidden. The start-up still shows "frmFunc" once, so
    // script.shown starts with that entry.
    MainWindow& start(ModalScript& script) { return startUpWithListHidden(script); }
    // The editor's answer: type the expression, optionally pick a colour
    // (the scripted picker's next answer), press OK.
    static void addThroughEditor(ModalScript& script, const QString& expression, bool pickColour = false)
    {
        // Captures by value because the handler runs later, when the editor opens, after this
        // function has returned.
        script.expect("frmEdit", [expression, pickColour](QDialog& d) {
            auto& e = static_cast<FunctionEditor&>(d);
            // The pick takes the next colour pushed on dialogs.colors, so tests that pass true
            // push a colour before the action.
            if (pickColour) e.colourBox()->pick();
            QTest::keyClicks(e.expressionBox(), expression);
            QTest::mouseClick(e.okButton(), Qt::LeftButton);
        });
    }
};

}  // namespace

TEST_F(MainWindowCommandsTest, DocumentEntriesAreEnabled)
{
    ModalScript script;
    MainWindow& w = start(script);
    // Actions of both the main menu and the pop-up menu are found by object name, and every name
    // listed here must resolve to an action.
    for (const char* name : {"mnuShowFunk", "mnuClearAll", "mnuOpenFunc", "mnuSaveFunc", "popAddFunction",
                             "popAddConic", "popAddPolyline"})
        EXPECT_TRUE(w.menus().action(name)->isEnabled()) << name;
}

TEST_F(MainWindowCommandsTest, PopupAddsAConicAndAPolylineThatAreDrawnSavedAndReopened)
{
    ModalScript script;
    MainWindow& w = start(script);
    w.resize(800, 600);
    QCoreApplication::processEvents();
    // This colour answers the conic dialog's colour pick below. Red makes the circle easy to find
    // among the pixels.
    dialogs.colors.push_back(rgb(255, 0, 0));
    script.expect("frmSpecial", [](QDialog& d) {
        auto& c = static_cast<ConicDialog&>(d);
        EXPECT_EQ(c.windowTitle(), "圆锥曲线-添加");
        EXPECT_EQ(c.okButton()->text(), "添加");
        // A circle of radius 2 with the default centre gives the line (X-0)^2+(Y-0)^2=2^2 checked
        // below.
        c.option(ItemKind::Circle)->setChecked(true);
        c.rBox()->setText("2");
        c.colourBox()->pick();
        QTest::mouseClick(c.okButton(), Qt::LeftButton);
    });
    // The handler above runs inside this trigger, while the dialog is modal.
    w.menus().action("popAddConic")->trigger();
    ASSERT_TRUE(waitForDrawing());
    ASSERT_EQ(w.items().count(), 1);
    EXPECT_EQ(w.items().lines()[0], "(X-0)^2+(Y-0)^2=2^2");

    const QImage image = w.drawingSurface().surface().logicalImage();
    const double W = w.drawingSurface().surface().width(), H = w.drawingSurface().surface().height();
    // Searches a 5×5 pixel square around a surface position given in twips, at 15 twips to the
    // pixel. For example, W/2 + 2*567 is 1134 twips right of the middle, about 75 pixels, which is
    // the point (2, 0).
    const auto redNear = [&](double sx, double sy) {
        const int cx = static_cast<int>(sx / 15), cy = static_cast<int>(sy / 15);
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
            }
        return false;
    };
    EXPECT_TRUE(redNear(W / 2 + 2 * 567, H / 2));   // (2, 0) lies on the circle
    // d = √2·567 ≈ 801.9 twips, so the next check looks at (-√2, √2), which lies on the circle
    // since 2 + 2 = 4. Screen y grows downward, hence H/2 - d.
    const double d = std::sqrt(2.0) * 567;
    EXPECT_TRUE(redNear(W / 2 - d, H / 2 - d));      // (-sqrt 2, sqrt 2)
    // 567 / 2 is integer division, giving 283 twips, so this is about (1, 0.5). That point is ≈
    // 1.118 from the centre, well inside radius 2 and much farther than two pixels (30 twips) from
    // the curve.
    EXPECT_FALSE(redNear(W / 2 + 567, H / 2 - 567 / 2));  // inside it

    // Each OK adds one vertex from the x2 and y2 boxes. Two presses give the chain starting at
    // (0,0), as the line checked below shows.
    script.expect("frmLines", [](QDialog& d) {
        auto& p = static_cast<PolylineDialog&>(d);
        EXPECT_EQ(p.windowTitle(), "多边形-添加");
        EXPECT_EQ(p.okButton()->text(), "添加");
        p.x2Box()->setText("1");
        p.y2Box()->setText("1");
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
        p.x2Box()->setText("2");
        p.y2Box()->setText("0");
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
    });
    w.menus().action("popAddPolyline")->trigger();
    ASSERT_TRUE(waitForDrawing());
    ASSERT_EQ(w.items().count(), 2);
    EXPECT_EQ(w.items().lines()[1], "Line:(0,0)-(1,1)-(2,0)");
    EXPECT_EQ(w.items().kind(2), ItemKind::Polyline);

    // A vertex changed to a typed " 3" is kept as typed through the file.
    script.expect("frmFunc", [&](QDialog& d) {
        // Selecting item 2 makes the list's edit button open the polyline dialog for that item.
        auto& list = static_cast<FunctionListWindow&>(d);
        list.selectItem(2);
        // Queued inside this handler, before the edit click, because the polyline dialog runs
        // modally within that click and needs its answer ready.
        script.expect("frmLines", [](QDialog& d) {
            auto& p = static_cast<PolylineDialog&>(d);
            // A leading space is typed in the x2 box. The line then reads (3,1), and the save and
            // reopen below must keep both that line and the vertex 3.
            p.x2Box()->setText(" 3");
            QTest::mouseClick(p.okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(list.editButton(), Qt::LeftButton);
        list.hideWindow();
    });
    w.menus().action("mnuShowFunk")->trigger();
    ASSERT_TRUE(waitForDrawing());
    EXPECT_EQ(w.items().lines()[1], "Line:(0,0)-(3,1)-(2,0)");

    // A copy is taken before saving, since mnuClearAll then empties the window's items.
    const ItemTable drawn = w.items();
    // The save answer has no extension, yet the open below asks for shapes.qv, so the save adds
    // .qv.
    dialogs.saveNames.push_back("shapes");
    w.menus().action("mnuSaveFunc")->trigger();
    w.menus().action("mnuClearAll")->trigger();
    dialogs.openNames.push_back("shapes.qv");
    w.menus().action("mnuOpenFunc")->trigger();
    ASSERT_TRUE(waitForDrawing());
    EXPECT_EQ(w.items().lines(), drawn.lines());
    // After reopening, the polyline and the conic are read back as shapes with their own values,
    // not only as text lines.
    EXPECT_EQ(w.document().polyline(2).vertices(), (std::vector<Vertex>{{0, 0}, {3, 1}, {2, 0}}));
    EXPECT_EQ(w.document().conic(1).r(), 2);
    // Adding, saving, clearing and opening showed no message box at any point.
    EXPECT_TRUE(messages.shown.empty());
}

// A polyline being built is drawn at each new segment; once finished the
// picture is the one a redraw of the drawing gives (the chain is not drawn
// a second time over itself).
TEST_F(MainWindowCommandsTest, APolylineIsDrawnAsItGrows)
{
    ModalScript script;
    MainWindow& w = start(script);
    w.resize(800, 600);
    ASSERT_TRUE(waitForDrawing());
    // Red near the point (x, y) of the drawing: 567 twips to the unit from
    // the middle, 15 twips to the pixel.
    const auto redAt = [&w](double x, double y) {
        // Takes a fresh image on each call, so one helper sees the picture before and after each
        // segment.
        const QImage image = w.drawingSurface().surface().logicalImage();
        const double W = w.drawingSurface().surface().width(), H = w.drawingSurface().surface().height();
        // For example, (0.5, 0.5) maps to W/2 + 283.5 twips across and H/2 - 283.5 twips down,
        // then is divided by 15 to get pixels. Screen y grows downward, hence the minus.
        const int cx = static_cast<int>((W / 2 + x * 567) / 15), cy = static_cast<int>((H / 2 - y * 567) / 15);
        for (int py = cy - 2; py <= cy + 2; ++py)
            for (int px = cx - 2; px <= cx + 2; ++px) {
                const QColor c = image.pixelColor(px, py);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
            }
        return false;
    };
    script.expect("frmLines", [&](QDialog& d) {
        auto& p = static_cast<PolylineDialog&>(d);
        // Red at width 3 so the segments pass the colour test. Both are set before the first OK.
        p.colourBox()->setColor(rgb(255, 0, 0));
        p.widthBox()->lineEdit()->setText("3");
        p.x2Box()->setText("1");
        p.y2Box()->setText("1");
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForDrawing());
        // (0.5, 0.5) is the middle of the first segment (0,0)-(1,1). (1.5, 0.5), the middle of the
        // second segment, must still be empty.
        EXPECT_TRUE(redAt(0.5, 0.5));
        EXPECT_FALSE(redAt(1.5, 0.5));
        p.x2Box()->setText("2");
        p.y2Box()->setText("0");
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
        // Waiting inside the modal handler shows each segment is drawn while the dialog is still
        // open.
        ASSERT_TRUE(waitForDrawing());
        EXPECT_TRUE(redAt(0.5, 0.5));
        EXPECT_TRUE(redAt(1.5, 0.5));
    });
    w.menus().action("popAddPolyline")->trigger();
    ASSERT_TRUE(waitForDrawing());
    ASSERT_EQ(w.items().count(), 1);
    // copy() detaches the picture from the surface image, which the redraw below repaints.
    const QImage finished = w.drawingSurface().surface().logicalImage().copy();
    EXPECT_TRUE(redAt(1.5, 0.5));
    w.redraw();
    ASSERT_TRUE(waitForDrawing());
    // The full redraw must give exactly the same pixels as the chain drawn while it was built.
    EXPECT_TRUE(w.drawingSurface().surface().logicalImage() == finished);
}

TEST_F(MainWindowCommandsTest, PopupAddShowsTheEditorThenTheListWindow)
{
    ModalScript script;
    MainWindow& w = start(script);
    // Colour for the editor's pick in addThroughEditor. The new item is checked to have this red.
    dialogs.colors.push_back(rgb(255, 0, 0));
    // Handlers are queued in the order the windows appear: first the editor, then the list window
    // that popAddFunction shows after it.
    addThroughEditor(script, "x^2", true);
    script.expect("frmFunc", [](QDialog& d) {
        auto& list = static_cast<FunctionListWindow&>(d);
        // The list shows the typed expression with "y=" in front.
        EXPECT_EQ(listed(list), QStringList{"y=x^2"});
        list.hideWindow();
    });
    w.menus().action("popAddFunction")->trigger();
    ASSERT_EQ(w.items().count(), 1);
    EXPECT_EQ(w.items().color(1), rgb(255, 0, 0));

    // The list window's own road to the editor.
    script.expect("frmFunc", [&](QDialog& d) {
        auto& list = static_cast<FunctionListWindow&>(d);
        // Registered before the list's add button is pressed, since the editor opens modally
        // within that click.
        addThroughEditor(script, "1-x^2");
        QTest::mouseClick(list.addButton(), Qt::LeftButton);
        EXPECT_EQ(listed(list), (QStringList{"y=x^2", "y=1-x^2"}));
        list.hideWindow();
    });
    w.menus().action("mnuShowFunk")->trigger();
    EXPECT_EQ(w.items().count(), 2);
}

// Needs the renderer behind drawAdded: the new curve and its legend line in the
// item's colour.
TEST_F(MainWindowCommandsTest, AnAddedFunctionIsDrawnWithItsLegend)
{
    ModalScript script;
    MainWindow& w = start(script);
    w.resize(800, 600);
    QCoreApplication::processEvents();
    dialogs.colors.push_back(rgb(255, 0, 0));
    addThroughEditor(script, "x^2", true);
    // The list window shown after the add is only hidden.
    script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
    w.menus().action("popAddFunction")->trigger();
    ASSERT_TRUE(waitForDrawing());

    const QImage image = w.drawingSurface().surface().logicalImage();
    const double W = w.drawingSurface().surface().width(), H = w.drawingSurface().surface().height();
    // Like redNear above, but with a reach, and it skips pixels outside the image so a square near
    // an edge reads no invalid pixel.
    const auto redNear = [&](double sx, double sy, int reach) {
        const int cx = static_cast<int>(sx / 15), cy = static_cast<int>(sy / 15);
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x) {
                if (!image.rect().contains(x, y)) continue;
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
            }
        return false;
    };
    // (1, 1) is 567 twips right of and above the middle. (-2, 4) is 1134 twips left and 2268 twips
    // above.
    EXPECT_TRUE(redNear(W / 2 + 567, H / 2 - 567, 2));        // (1, 1) lies on y = x^2
    EXPECT_TRUE(redNear(W / 2 - 2 * 567, H / 2 - 4 * 567, 2)); // (-2, 4)
    // +567 on y is below the middle, i.e. the point (1, -1).
    EXPECT_FALSE(redNear(W / 2 + 567, H / 2 + 567, 2));       // (1, -1) does not
    // The legend line "y=x^2" at (500, 300) twips.
    bool legend = false;
    // Scans the twip box from (500, 300) to (1500, 600), which is pixels 33–99 across and 20–39
    // down, and stops at the first red pixel.
    for (int y = 300 / 15; y < 600 / 15 && !legend; ++y)
        for (int x = 500 / 15; x < 1500 / 15 && !legend; ++x) {
            const QColor c = image.pixelColor(x, y);
            legend = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(legend);
}

TEST_F(MainWindowCommandsTest, SaveClearOpenThroughTheMenu)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x^2");
    addItem("sinx");
    const ItemTable drawn = w.items();
    dialogs.saveNames.push_back("d");
    w.menus().action("mnuSaveFunc")->trigger();
    // The save answer "d" gets the .qv extension added.
    ASSERT_TRUE(QFileInfo::exists("d.qv"));

    // Clearing asks nothing, as the empty message list shows.
    w.menus().action("mnuClearAll")->trigger();
    EXPECT_EQ(w.items().count(), 0);
    EXPECT_TRUE(messages.shown.empty());

    dialogs.openNames.push_back("d.qv");
    w.menus().action("mnuOpenFunc")->trigger();
    EXPECT_EQ(w.items().lines(), drawn.lines());
    // Compares every field of both rows, not only the lines, so all stored fields must survive the
    // round trip.
    for (int row = 1; row <= 2; ++row)
        for (int f = 1; f <= kFields; ++f) EXPECT_EQ(w.items().at(row, f), drawn.at(row, f)) << row << "," << f;
}

TEST_F(MainWindowCommandsTest, ExitQuestionCancelNoYes)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x");
    // temp.qv is the recovery file here. It must survive a cancelled close and be gone after a
    // completed one.
    saveDocument(w.items(), "temp.qv");

    // Answers the exit question. Cancel makes close() return false and keeps the window open.
    messages.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.closing());
    EXPECT_TRUE(QFileInfo::exists("temp.qv"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "退出");
    EXPECT_EQ(messages.shown[0].text, "保存当先图像吗？");
    EXPECT_EQ(messages.shown[0].buttons, MessageBoxes::Buttons::YesNoCancel);

    // No closes without saving: the recovery file is removed and no save dialog appears.
    messages.answers.push_back(Answer::No);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(w.closing());
    EXPECT_FALSE(QFileInfo::exists("temp.qv"));
    EXPECT_TRUE(dialogs.titles.isEmpty());  // nothing saved
    EXPECT_FALSE(w.functionList().isVisible());
}

TEST_F(MainWindowCommandsTest, ExitQuestionYesSaves)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x");
    // Yes leads to the save dialog, answered with before-exit.qv, and close succeeds after the
    // save.
    messages.answers.push_back(Answer::Yes);
    dialogs.saveNames.push_back("before-exit.qv");
    EXPECT_TRUE(w.close());
    ItemTable saved;
    ASSERT_TRUE(loadDocument("before-exit.qv", saved));
    EXPECT_EQ(saved.lines(), std::vector<std::string>{"y=x"});
}

TEST_F(MainWindowCommandsTest, ExitWhoseSaveIsCancelledOrFailsKeepsEverything)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x");
    ASSERT_TRUE(saveDocument(w.items(), "temp.qv"));
    const ItemTable before = w.items();

    // Assignment replaces any leftover answers. No save name is queued, so the save dialog comes
    // back cancelled.
    messages.answers = {Answer::Yes};  // then the save dialog is cancelled
    EXPECT_FALSE(w.close());
    messages.answers = {Answer::Yes};
    // A path inside a folder that does not exist, so the write fails.
    dialogs.saveNames.push_back(dir.filePath("no-such-folder/a.qv"));
    EXPECT_FALSE(w.close());

    // Neither failed close hid the window, removed the recovery file or changed the items.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.closing());
    EXPECT_TRUE(QFileInfo::exists("temp.qv"));
    EXPECT_TRUE(w.items() == before);
}

// A folder where the recovery file should be makes every write fail.
TEST_F(MainWindowCommandsTest, ARecoveryFileThatCannotBeWrittenIsToldOnceAndWarnedUntilAWriteSucceeds)
{
    ModalScript script;
    MainWindow& w = start(script);
    // A directory named temp.qv sits where the recovery file goes, so every write to it fails.
    ASSERT_TRUE(QDir().mkdir("temp.qv"));
    // Adds through the pop-up, as a user would, hiding the list window after each add.
    for (const char* expression : {"x", "x^2"}) {
        addThroughEditor(script, expression);
        script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
        w.menus().action("popAddFunction")->trigger();
    }
    ASSERT_EQ(w.items().count(), 2);
    settleRecoveryFile();
    // Two adds, so the write fails more than once, yet only one message appears.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "恢复文件");
    EXPECT_TRUE(messages.shown[0].text.contains("temp.qv")) << messages.shown[0].text.toStdString();
    // The message names the path and says it is a folder.
    EXPECT_TRUE(messages.shown[0].text.contains("这是一个文件夹"));
    EXPECT_FALSE(w.mainStatusBar().warning().isEmpty());
    // Messages come and go; the warning stays.
    QTest::mouseClick(&w.drawingSurface(), Qt::LeftButton, {}, QPoint(5, 5));
    // The click puts the pointer read-out in the status bar, but the separate warning stays set.
    EXPECT_FALSE(w.mainStatusBar().warning().isEmpty());

    // With the folder gone, the next write succeeds. That clears the warning without a second
    // message.
    ASSERT_TRUE(QDir().rmdir("temp.qv"));
    addThroughEditor(script, "x^3");
    script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
    w.menus().action("popAddFunction")->trigger();
    settleRecoveryFile();
    EXPECT_TRUE(w.mainStatusBar().warning().isEmpty());
    EXPECT_EQ(messages.shown.size(), 1u);
    ItemTable saved;
    ASSERT_TRUE(loadDocument("temp.qv", saved));
    // The file holds all three items, since a write saves the whole drawing.
    EXPECT_EQ(saved.count(), 3);
}

// The recovery file follows changes of the drawing, never a redraw alone.
TEST_F(MainWindowCommandsTest, TheRecoveryFileFollowsChangesNotRedraws)
{
    ModalScript script;
    MainWindow& w = start(script);
    // writes() counts the recovery file's writes, which tells a change that wrote apart from a
    // redraw that did not.
    RecoveryFile& recovery = w.documents().recovery();
    for (const char* e : {"x", "x^2", "sinx"}) {
        addItem(e);
        // Each add yields exactly one write.
        settleRecoveryFile();
    }
    EXPECT_EQ(recovery.writes(), 3);

    // 20 resizes, + and -, and a redraw as the settings dialog's OK makes.
    for (int i = 0; i < 20; ++i) {
        // Sizes of 640 + 13i by 480 + 7(i mod 5) make each step an actual change of size.
        w.resize(640 + 13 * i, 480 + 7 * (i % 5));
        QCoreApplication::processEvents();
    }
    // '+' then '-' changes the unit and back, redrawing each time, yet writes nothing.
    QTest::keyClick(&w.drawingSurface(), '+');
    QTest::keyClick(&w.drawingSurface(), '-');
    w.redraw();
    settleRecoveryFile();
    EXPECT_EQ(recovery.writes(), 3);

    // Hiding item 2: the file holds it hidden.
    w.document().setHidden(2, true);
    // Hiding an item counts as a change: it gives one more write, and the flag is stored.
    settleRecoveryFile();
    EXPECT_EQ(recovery.writes(), 4);
    {
        ItemTable onDisk;
        ASSERT_TRUE(loadDocument(recovery.path(), onDisk));
        EXPECT_EQ(onDisk.hideFlag(2), 1);
    }

    // Emptying the drawing leaves the last drawing in the file.
    w.menus().action("mnuClearAll")->trigger();
    // Clearing does not write, so the file keeps the last drawing of three items.
    settleRecoveryFile();
    EXPECT_EQ(recovery.writes(), 4);
    ItemTable onDisk;
    ASSERT_TRUE(loadDocument(recovery.path(), onDisk));
    EXPECT_EQ(onDisk.count(), 3);
}

// Closing the window while a long redraw runs: the pass stops, and nothing
// writes the recovery file after the close removed it.
TEST_F(MainWindowCommandsTest, ClosingDuringARedrawStopsItAndLeavesNoRecoveryFile)
{
    ModalScript script;
    MainWindow& w = start(script);
    w.resize(900, 700);
    QCoreApplication::processEvents();
    // Sixty rows of a fast-oscillating curve make the redraw long enough for close() to arrive
    // while it runs.
    ItemTable heavy;
    for (int row = 1; row <= 60; ++row) {
        parseFunction(heavy, row, 0, 255.0f, 1, "----", "----", "----", "----", 1.0f, "sin(50x)+sin(37x)");
        heavy.appendItemLine();
    }
    w.document().replace(heavy);

    w.redraw();
    // The redraw must still be running for this test to mean anything.
    ASSERT_TRUE(w.drawing());
    // Answers No to the exit question, so closing does not save.
    messages.answers.push_back(Answer::No);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.drawing());
    EXPECT_TRUE(w.closing());
    // Whatever the drawing threads still hand over finds no pass.
    QTest::qWait(0);
    // Lets results queued by the drawing threads arrive. They must not recreate the recovery file
    // or show the list.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists("temp.qv"));
    EXPECT_FALSE(w.functionList().isVisible());
}

// The close question answered No while the recovered drawing is being drawn
// at start-up: no window comes up afterwards and start-up reports the close.
TEST_F(MainWindowCommandsTest, ClosingDuringTheStartUpRecoveryEndsTheProgram)
{
    {
        // Leaves a long drawing as the recovery file before any window exists, so start-up offers
        // it.
        ItemTable left;
        for (int row = 1; row <= 40; ++row) {
            parseFunction(left, row, 0, 255.0f, 1, "----", "----", "----", "----", 1.0f, "sin(50x)+sin(37x)");
            left.appendItemLine();
        }
        ASSERT_TRUE(saveDocument(left, "temp.qv"));
    }
    // The first answer goes to the restore offer, the second to the exit question raised by the
    // close below.
    messages.answers.push_back(Answer::Yes);  // restore
    messages.answers.push_back(Answer::No);   // do not save at exit
    ModalScript script;
    // create() builds the window without starting it. startUp() below runs the offer and the
    // redraw.
    MainWindow& w = create();
    // The close arrives while the list window would come up.
    bool drawingAtClose = false;
    // The list window comes up while the restored drawing is being drawn, so closing from its
    // handler lands during that redraw.
    script.expect("frmFunc", [&](QDialog&) {
        drawingAtClose = w.drawing();
        w.close();
    });
    // startUp returns false when the window was closed during it.
    EXPECT_FALSE(w.startUp());
    EXPECT_TRUE(drawingAtClose);
    EXPECT_FALSE(w.drawing());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.functionList().isVisible());
    EXPECT_FALSE(QFileInfo::exists("temp.qv"));
    // No top-level widget stays visible.
    for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
    // Nothing brings a window back.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.functionList().isVisible());
    EXPECT_FALSE(QFileInfo::exists("temp.qv"));
}

// Commands stay available while a long redraw runs: the list window's item
// buttons are off, keys and settings changes are handled at once, each
// change supersedes the running pass, and the last one finishes.
TEST_F(MainWindowCommandsTest, CommandsDuringALongRedraw)
{
    ModalScript script;
    MainWindow& w = start(script);
    w.resize(900, 700);
    QCoreApplication::processEvents();
    for (int i = 0; i < 60; ++i) addItem("sin(50x)+sin(37x)");

    w.redraw();
    ASSERT_TRUE(w.drawing());
    // The list window's item buttons are off while a pass runs.
    EXPECT_FALSE(w.functionList().deleteButton()->isEnabled());
    // The key is handled at once: the unit changes while the pass is still running.
    QTest::keyClick(&w.drawingSurface(), '+');  // handled now, not after the pass
    EXPECT_EQ(w.viewSettings().GridStep, "1.5");
    EXPECT_TRUE(w.drawing());
    addItem("x^2");
    // drawAdded starts a full pass that supersedes the running one, and waitForDrawing returns
    // when that last pass ends.
    w.drawAdded();  // redraws everything
    ASSERT_TRUE(waitForDrawing());
    EXPECT_TRUE(w.functionList().deleteButton()->isEnabled());
    settleRecoveryFile();
    ItemTable saved;
    ASSERT_TRUE(loadDocument("temp.qv", saved));
    // 61 is the sixty curves plus x^2.
    EXPECT_EQ(saved.count(), 61);
}

TEST_F(MainWindowCommandsTest, StartUpOffersTheRecoveryFile)
{
    {
        ItemTable left;
        parseFunction(left, 1, 0, 255.0f, 1, "----", "----", "----", "----", 1.0f, "x^2");
        left.appendItemLine();
        // Row 2 differs from row 1 in several fields, so the restore must keep each value.
        parseFunction(left, 2, 1, 65280.0f, 2, "3", "-3", "----", "----", 1.0f, "sinx");
        left.appendItemLine();
        ASSERT_TRUE(saveDocument(left, "temp.qv"));
    }
    // Read back from the file so the comparison uses the items exactly as loading gives them.
    ItemTable left;
    ASSERT_TRUE(loadDocument("temp.qv", left));
    messages.answers.push_back(Answer::Yes);
    ModalScript script;
    // The list window comes after the offer and shows the restored drawing.
    script.expect("frmFunc", [](QDialog& d) {
        auto& list = static_cast<FunctionListWindow&>(d);
        EXPECT_EQ(listed(list), (QStringList{"y=x^2", "y=sinx"}));
        list.hideWindow();
    });
    MainWindow& w = create();
    w.startUp();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "恢复图像");
    EXPECT_EQ(messages.shown[0].text, "程序检测到上次软件为非正常退出。\n是否要恢复图像？");
    EXPECT_TRUE(w.items() == left);
    // Only the list window came up, after the offer.
    EXPECT_EQ(script.shown, std::vector<QString>{"frmFunc"});
}

// A FIFO named BckGrnd.ini: start-up does not wait for a writer, uses the
// defaults and says why.
TEST_F(MainWindowCommandsTest, ASettingsFileThatIsAFifoIsRefusedWithAMessage)
{
    // mkfifo makes a named pipe as the settings file. Opening it for reading would block until
    // some writer appears.
    ASSERT_EQ(::mkfifo("BckGrnd.ini", 0600), 0);
    ModalScript script;
    MainWindow& w = start(script);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "设置坐标系");
    EXPECT_TRUE(messages.shown[0].text.contains("不是普通文件")) << messages.shown[0].text.toStdString();
    // The defaults are used instead.
    EXPECT_EQ(w.viewSettings().GridStep, ViewSettings{}.GridStep);
}

TEST_F(MainWindowCommandsTest, NoRecoveryFileNoQuestion)
{
    ModalScript script;
    start(script);
    // With no recovery file, no message box appears.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(script.shown, std::vector<QString>{"frmFunc"});
}

TEST_F(MainWindowCommandsTest, ThePointerReadOutOnAPressedButton)
{
    ModalScript script;
    MainWindow& w = start(script);
    const Surface& s = w.drawingSurface().surface();
    // mousePressed takes surface twips. 567 twips right of the middle is x = 1; 1417 twips above
    // is 1417/567 ≈ 2.4991, shown as 2.49.
    emit w.drawingSurface().mousePressed(Qt::LeftButton, s.width() / 2 + 567, s.height() / 2 - 1417);
    EXPECT_EQ(w.mainStatusBar().message(), "鼠标当前位置坐标(1,2.49)");
    // One twip left is -1/567 ≈ -0.0018, shown as -0.01. Together with 2.49 above, both values are
    // rounded down to hundredths.
    emit w.drawingSurface().mousePressed(Qt::RightButton, s.width() / 2 - 1, s.height() / 2);
    EXPECT_EQ(w.mainStatusBar().message(), "鼠标当前位置坐标(-0.01,0)");

    // A real click; moving does not update the text.
    QTest::mouseClick(&w.drawingSurface(), Qt::LeftButton, {}, QPoint(0, 0));
    // The top-left corner lies left of the middle, so x is negative.
    const QString text = w.mainStatusBar().message();
    EXPECT_TRUE(text.startsWith("鼠标当前位置坐标(-")) << text.toStdString();
    QTest::mouseMove(&w.drawingSurface(), QPoint(20, 20));
    EXPECT_EQ(w.mainStatusBar().message(), text);
}

TEST_F(MainWindowCommandsTest, ThePopupOpensOnAMoveWithTheRightButtonAlone)
{
    ModalScript script;
    MainWindow& w = start(script);
    // Sends a move event with the given buttons held, as in a drag.
    const auto move = [&](Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, QPointF(30, 40), w.drawingSurface().mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&w.drawingSurface(), &e);
    };
    move(Qt::LeftButton);
    move(Qt::NoButton);
    // Right with left also held does not open the pop-up.
    move(Qt::RightButton | Qt::LeftButton);
    EXPECT_TRUE(script.popups.empty());
    move(Qt::RightButton);
    ASSERT_EQ(script.popups.size(), 1u);
    EXPECT_EQ(script.popups[0], "mnuPopup");
    // The pop-up opens at the pointer's global position.
    EXPECT_EQ(script.popupPositions[0], w.drawingSurface().mapToGlobal(QPoint(30, 40)));
}

TEST_F(MainWindowCommandsTest, DoubleClickAndSpaceShowTheListWindow)
{
    ModalScript script;
    MainWindow& w = start(script);
    // Each handler closes the list window so the next trigger shows it again.
    script.expect("frmFunc", [](QDialog& d) { d.close(); });
    QTest::mouseDClick(&w.drawingSurface(), Qt::LeftButton, {}, QPoint(10, 10));
    script.expect("frmFunc", [](QDialog& d) { d.close(); });
    QTest::keyClick(&w.drawingSurface(), Qt::Key_Space, Qt::NoModifier);
    // Three showings: the start-up, the double click and the space key.
    EXPECT_EQ(script.shown, (std::vector<QString>{"frmFunc", "frmFunc", "frmFunc"}));
}

// A change of the settings reaches the picture through the settings'
// notification, whoever makes it; one that changes nothing redraws nothing,
// and the settings dialog's edits wait for its OK.
TEST_F(MainWindowCommandsTest, SettingsChangesRedrawThroughTheirNotification)
{
    ModalScript script;
    MainWindow& w = start(script);
    w.resize(900, 700);
    QCoreApplication::processEvents();
    // Twenty slow curves make each redraw long enough to see drawing() true right after a change.
    for (int i = 0; i < 20; ++i) addItem("sin(50x)+sin(37x)");
    ASSERT_TRUE(waitForDrawing());

    // A change made directly on the settings starts a redraw by itself.
    w.settings().setBackColor(rgb(250, 250, 200));
    EXPECT_TRUE(w.drawing());
    ASSERT_TRUE(waitForDrawing());
    // Pixel (1,1) is background.
    EXPECT_EQ(w.drawingSurface().surface().image().pixelColor(1, 1), QColor(250, 250, 200));
    // The same colour again is no change and starts nothing.
    w.settings().setBackColor(rgb(250, 250, 200));
    EXPECT_FALSE(w.drawing());

    SettingsDialog& dialog = w.settingsDialog();
    dialog.show();
    // cmdDef resets to the defaults. BackColor already reads the default, but nothing redraws
    // until OK.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdDef"), Qt::LeftButton);
    EXPECT_EQ(w.viewSettings().BackColor, ViewSettings{}.BackColor);
    EXPECT_FALSE(w.drawing()) << "an edit in the dialog waits for OK";
    // OK is what starts the redraw.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(w.drawing());
    EXPECT_FALSE(w.functionList().deleteButton()->isEnabled());  // off while the redraw runs
    ASSERT_TRUE(waitForDrawing());
    EXPECT_TRUE(w.functionList().deleteButton()->isEnabled());
    // The default background is white.
    EXPECT_EQ(w.drawingSurface().surface().image().pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(MainWindowCommandsTest, PlusAndMinusStepTheUnitAndRedraw)
{
    ModalScript script;
    MainWindow& w = start(script);
    // The unit typed as 1.2 in the settings dialog.
    auto* gridStep = w.settingsDialog().findChild<QLineEdit*>("txtGridStep");
    ASSERT_NE(gridStep, nullptr);
    // selectAll so the typing replaces the box's text.
    gridStep->selectAll();
    QTest::keyClicks(gridStep, "1.2");
    // keyClicks does not move focus away, so editingFinished is emitted by hand. The value reaches
    // the settings only then.
    emit gridStep->editingFinished();  // the user leaves the box
    ASSERT_EQ(w.viewSettings().GridStep, "1.2");

    // From 1.2, '+' gives 1.5 and sets XyStep too. '-' from 1.5 gives 1, so the steps are not by a
    // constant amount.
    QTest::keyClick(&w.drawingSurface(), '+');
    EXPECT_EQ(w.viewSettings().GridStep, "1.5");
    EXPECT_EQ(w.viewSettings().XyStep, "1.5");
    QTest::keyClick(w.centralWidget(), '-');  // from any part of the window
    EXPECT_EQ(w.viewSettings().GridStep, "1");
    // Twelve presses from 1 end at 5.
    for (int i = 0; i < 12; ++i) QTest::keyClick(&w.drawingSurface(), '+');
    EXPECT_EQ(w.viewSettings().GridStep, "5");
    // Other characters do nothing.
    QTest::keyClick(&w.drawingSurface(), '=');
    QTest::keyClick(&w.drawingSurface(), 'a');
    EXPECT_EQ(w.viewSettings().GridStep, "5");
    // keyPreview is on; the '-' above, typed in the central widget, also reached the window's
    // handling.
    EXPECT_TRUE(w.navigation().keyPreview());
    // The key presses opened no dialog.
    EXPECT_TRUE(script.shown.size() == 1u);  // only the start-up's list window
}
