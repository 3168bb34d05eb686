// Undo and redo, the analysis windows and the list's grey lines, driven
// through the main window's menus and keys.
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

#include "document/function_row.h"
#include "document/ui/function_list_window.h"
#include "engine/normaliser.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "view/analysis_commands.h"
#include "view/analysis_panel.h"
#include "view/area_page.h"
#include "view/key_point_overlay.h"
#include "view/surface/qt_painting.h"
#include "view/key_points_dialog.h"
#include "view/main_menus.h"
#include "view/main_status_bar.h"
#include "view/main_window.h"
#include "view/pointer_trace.h"
#include "view/view_navigation.h"
#include "view/plot/view_transform.h"
#include "view/surface_widget.h"

using namespace zel;
using zel::testing::ModalScript;

namespace {

struct ExploreCommandsTest : zel::testing::MainWindowFixture {
    MainWindow& start(ModalScript& script) { return startUpWithListHidden(script); }
    QAction* action(const char* name) { return window->menus().action(QString::fromUtf8(name)); }
    KeyPointOverlay* marks() { return window->drawingSurface().findChild<KeyPointOverlay*>("keyPointMarks"); }
    KeyPointsDialog* keyPointsPage() { return qobject_cast<KeyPointsDialog*>(window->analysisPanel().currentPage()); }
};

QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

TEST_F(ExploreCommandsTest, UndoAndRedoFromTheMenuAndTheKeys)
{
    ModalScript script;
    MainWindow& w = start(script);
    EXPECT_FALSE(action("mnuUndo")->isEnabled());
    EXPECT_FALSE(action("mnuRedo")->isEnabled());
    EXPECT_EQ(action("mnuUndo")->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(action("mnuRedo")->shortcut(), QKeySequence("Ctrl+Y"));

    addItem("x^2");
    addItem("sinx");
    w.document().remove(1);
    ASSERT_TRUE(waitForDrawing());
    EXPECT_TRUE(action("mnuUndo")->isEnabled());
    action("mnuUndo")->trigger();
    EXPECT_EQ(w.document().lines(), (std::vector<std::string>{"y=x^2", "y=sinx"}));
    EXPECT_EQ(lines(w.functionList().itemList()), (QStringList{"y=x^2", "y=sinx"}));
    EXPECT_TRUE(action("mnuRedo")->isEnabled());
    ASSERT_TRUE(waitForDrawing());

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(w.document().empty());
    EXPECT_FALSE(action("mnuUndo")->isEnabled());
    QTest::keyClick(w.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.document().lines(), std::vector<std::string>{"y=x^2"});
    ASSERT_TRUE(waitForDrawing());
}

TEST_F(ExploreCommandsTest, HiddenItemsAreGreyWithTheirLineUnchanged)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x^2");
    addItem("sinx");
    w.document().setHidden(2, true);
    const QListWidget* list = w.functionList().itemList();
    EXPECT_EQ(lines(list), (QStringList{"y=x^2", "y=sinx"}));
    EXPECT_NE(list->item(1)->foreground().color(), list->item(0)->foreground().color());
    w.document().setHidden(2, false);
    EXPECT_EQ(list->item(1)->foreground(), list->item(0)->foreground());
    ASSERT_TRUE(waitForDrawing());
}

TEST_F(ExploreCommandsTest, APlainRightClickOpensThePopupMenu)
{
    ModalScript script;
    MainWindow& w = start(script);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(30, 40), w.drawingSurface().mapToGlobal(QPoint(30, 40)));
    QCoreApplication::sendEvent(&w.drawingSurface(), &click);
    ASSERT_EQ(script.popups.size(), 1u);
    EXPECT_EQ(script.popups[0], "mnuPopup");
    EXPECT_EQ(script.popupPositions[0], w.drawingSurface().mapToGlobal(QPoint(30, 40)));
    // The menu key of the keyboard is not a click.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(30, 40), w.drawingSurface().mapToGlobal(QPoint(30, 40)));
    QCoreApplication::sendEvent(&w.drawingSurface(), &key);
    EXPECT_EQ(script.popups.size(), 1u);
}

TEST_F(ExploreCommandsTest, KeyPointsAreListedAndMarkedWhileThePageIsOpen)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x^3-3x");
    addItem("x^2-2");
    ASSERT_TRUE(waitForDrawing());
    ASSERT_NE(marks(), nullptr);
    EXPECT_FALSE(marks()->isVisible());
    EXPECT_FALSE(w.analysisPanel().isVisible());

    action("mnuKeyPoints")->trigger();
    KeyPointsDialog* page = keyPointsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(w.analysisPanel().isVisible());
    EXPECT_EQ(w.analysisPanel().tabs()->tabText(0), "零点与极值");
    EXPECT_EQ(page->firstChoice()->count(), 2);
    EXPECT_EQ(page->firstChoice()->accessibleName(), "函数");
    EXPECT_EQ(lines(page->list()), (QStringList{"零点  (-1.73205080756888, 0)", "极大值点  (-1, 2)", "零点  (0, 0)",
                                                "与 y 轴交点  (0, 0)", "极小值点  (1, -2)",
                                                "零点  (1.73205080756888, 0)"}));
    EXPECT_TRUE(marks()->isVisible());
    EXPECT_EQ(marks()->marks().size(), 6u);
    page->firstChoice()->setCurrentIndex(1);
    EXPECT_EQ(lines(page->list()), (QStringList{"零点  (-1.4142135623731, 0)", "极小值点  (0, -2)",
                                                "与 y 轴交点  (0, -2)", "零点  (1.4142135623731, 0)"}));
    EXPECT_EQ(KeyPointOverlay::label(page->points()[0]), "(-1.41421, 0)");

    // Its close button deletes the page, takes the marks away and, as the
    // last page, hides the panel.
    QPointer<KeyPointsDialog> closing(page);
    page->findChild<QPushButton*>("cmdClose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(marks()->marks().empty());
    EXPECT_FALSE(marks()->isVisible());
    EXPECT_FALSE(w.analysisPanel().isVisible());

    action("mnuIntersections")->trigger();
    page = keyPointsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(w.analysisPanel().tabs()->tabText(w.analysisPanel().tabs()->currentIndex()), "交点");
    EXPECT_EQ(page->secondChoice()->currentIndex(), 1);
    // x^3-3x = x^2-2 at x = -1.4812..., 0.3111..., 2.1700...
    ASSERT_EQ(page->points().size(), 3u);
    for (const KeyPoint& p : page->points()) EXPECT_NEAR(p.x * p.x * p.x - 3 * p.x, p.x * p.x - 2, 1e-9);
    page->secondChoice()->setCurrentIndex(0);
    EXPECT_EQ(lines(page->list()), QStringList{"请选择两个不同的函数。"});
    // The tab's close box does what the button does.
    closing = page;
    w.analysisPanel().closePage(page);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_FALSE(marks()->isVisible());
    ASSERT_TRUE(waitForDrawing());
}

// The page is not modal: the menus, the list and the view keep working
// while it is open, and it follows what they change.
TEST_F(ExploreCommandsTest, TheOpenPageFollowsTheDrawingAndTheView)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x^2-1");
    addItem("x^3");
    ASSERT_TRUE(waitForDrawing());
    action("mnuKeyPoints")->trigger();
    KeyPointsDialog* page = keyPointsPage();
    ASSERT_NE(page, nullptr);
    page->firstChoice()->setCurrentIndex(1);  // y=x^3
    ASSERT_EQ(page->points().size(), 2u);     // the zero and the y-intercept at 0

    // Items added and deleted: the chosen item stays chosen wherever it
    // moves; when it goes, the first entry is chosen.
    addItem("x-2");
    w.document().remove(1);
    EXPECT_EQ(page->firstChoice()->count(), 2);
    EXPECT_EQ(page->firstChoice()->currentText(), "y=x^3");
    EXPECT_EQ(page->firstChoice()->currentData().toInt(), 1);
    ASSERT_EQ(page->points().size(), 2u);
    addItem("x^2-1");
    w.document().remove(1);
    ASSERT_EQ(page->firstChoice()->count(), 2);
    EXPECT_EQ(page->firstChoice()->currentText(), "y=x-2");  // the chosen item went: the first entry
    EXPECT_EQ(lines(page->list()), (QStringList{"与 y 轴交点  (0, -2)", "零点  (2, 0)"}));
    w.document().clearAll();
    EXPECT_EQ(page->firstChoice()->count(), 0);
    EXPECT_EQ(lines(page->list()), QStringList{"图中没有可选的函数。"});
    addItem("x^2-9");
    ASSERT_TRUE(waitForDrawing());
    EXPECT_EQ(page->firstChoice()->count(), 1);

    // Zoomed out with "-": the range follows and the zeros at ±3 come in.
    const XRange before = page->visibleRange();
    w.settings().stepDown();
    w.settings().stepDown();
    ASSERT_TRUE(waitForDrawing());
    const XRange after = page->visibleRange();
    EXPECT_LT(after.from, before.from);
    EXPECT_GT(after.to, before.to);
    EXPECT_TRUE(page->findChild<QLabel*>("lblRange")->text().startsWith("在可见范围 "));
    ASSERT_TRUE(after.from < -3 && after.to > 3) << after.from << " " << after.to;
    EXPECT_EQ(page->points().front().x, -3);
    ASSERT_TRUE(waitForDrawing());
}

// The list window first opens beside the main window, not over its
// drawing; moved away, it comes back where it was left, in this run and the
// next.
TEST_F(ExploreCommandsTest, TheListWindowOpensBesideTheWindowThenWhereItWasMoved)
{
    ModalScript script;
    QPoint moved;
    script.expect("frmFunc", [&](QDialog& d) {
        EXPECT_FALSE(d.frameGeometry().contains(window->frameGeometry().center()));
        EXPECT_EQ(d.frameGeometry().top(), window->frameGeometry().top());
        moved = d.frameGeometry().topLeft() - QPoint(37, 23);
        d.move(moved);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.frameGeometry().topLeft() == moved; }));
        static_cast<FunctionListWindow&>(d).hideWindow();
    });
    create().startUp();
    script.expect("frmFunc", [&](QDialog& d) { EXPECT_EQ(d.frameGeometry().topLeft(), moved); });
    action("mnuShowFunk")->trigger();

    window.reset();
    script.expect("frmFunc", [&](QDialog& d) { EXPECT_EQ(d.frameGeometry().topLeft(), moved); });
    create().startUp();
    EXPECT_EQ(script.shown.size(), 3u);
}

// Beside the drawing, the panel takes part of the client area: the surface
// is laid out again in what is left and the picture redrawn.
TEST_F(ExploreCommandsTest, ThePanelTakesItsWidthFromTheDrawing)
{
    ModalScript script;
    MainWindow& w = start(script);
    w.showMaximized();  // no room to grow: the drawing gives the width
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }));
    addItem("x^2");
    ASSERT_TRUE(waitForDrawing());
    const int clientWidth = w.centralWidget()->width();
    const int windowWidth = w.width();
    action("mnuSliderA")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.centralWidget()->width() < clientWidth; }));
    ASSERT_TRUE(waitForDrawing());
    EXPECT_EQ(w.width(), windowWidth);
    const int surfaceWidth = w.drawingSurface().surface().width();
    EXPECT_LE(surfaceWidth, w.centralWidget()->width() * kTwipsPerPixel);
    EXPECT_GE(w.analysisPanel().geometry().left(), w.centralWidget()->geometry().right());
    // The menus still answer: the list window opens beside it.
    script.expect("frmFunc", [](QDialog& d) { d.reject(); });
    action("mnuShowFunk")->trigger();
    EXPECT_EQ(script.shown.back(), "frmFunc");
    w.analysisPanel().close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.centralWidget()->width() == clientWidth; }));
    ASSERT_TRUE(waitForDrawing());
}

TEST_F(ExploreCommandsTest, ThePointerIsReadOutLiveAndSnapsToANearCurve)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x^2");
    addItem("2-x");
    ASSERT_TRUE(waitForDrawing());
    auto* trace = w.findChild<PointerTrace*>();
    ASSERT_NE(trace, nullptr);
    const ViewTransform view = ViewTransform::of(w.drawingSurface().surface(), w.viewSettings());

    // Far from both curves: the pointer's coordinates, live.
    SurfacePoint at = view.toSurface(-1.5, 1);
    emit w.drawingSurface().mouseMoved(Qt::NoButton, at.x, at.y);
    EXPECT_EQ(trace->text(), "(-1.5, 1)");
    EXPECT_FALSE(trace->marker());

    // Three pixels above y = x^2 at x = 0.5: snapped, with a marker.
    at = view.toSurface(0.5, 0.25);
    emit w.drawingSurface().mouseMoved(Qt::NoButton, at.x, at.y - 45);
    EXPECT_TRUE(trace->text().startsWith("y=x^2 : (0.5")) << trace->text().toStdString();
    ASSERT_TRUE(trace->marker());
    EXPECT_NEAR(trace->marker()->y, trace->marker()->x * trace->marker()->x, 1e-12);
    // The read-out of a pressed button keeps its own panel.
    const QString snapped = trace->text();
    emit w.drawingSurface().mousePressed(Qt::LeftButton, at.x, at.y - 45);
    EXPECT_TRUE(w.mainStatusBar().message().startsWith("鼠标当前位置坐标(0.5,")) << w.mainStatusBar().message().toStdString();
    EXPECT_EQ(trace->text(), snapped);

    // Near where the curves cross the nearer one wins: (1, 1) is on both;
    // a pointer below and left of it is nearer the line 2 - x.
    at = view.toSurface(1, 1);
    emit w.drawingSurface().mouseMoved(Qt::NoButton, at.x + 30, at.y + 45);
    EXPECT_TRUE(trace->text().startsWith("y=2-x : (")) << trace->text().toStdString();

    // A hidden item is not snapped to.
    w.document().setHidden(2, true);
    emit w.drawingSurface().mouseMoved(Qt::NoButton, at.x + 30, at.y + 45);
    EXPECT_FALSE(trace->text().startsWith("y=2-x")) << trace->text().toStdString();
    ASSERT_TRUE(waitForDrawing());
}

TEST_F(ExploreCommandsTest, TheWheelZoomsAboutThePointerAndDraggingMovesTheView)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x^2");
    ASSERT_TRUE(waitForDrawing());
    const auto view = [&] { return ViewTransform::of(w.drawingSurface().surface(), w.viewSettings()); };
    // The session starts with the origin at the centre.
    EXPECT_EQ(view().originX(), w.drawingSurface().surface().width() / 2);

    // One notch up at a pointer right of and above the origin.
    const QPointF pixel(w.drawingSurface().width() * 0.75, w.drawingSurface().height() * 0.25);
    const CoordinatePoint under = view().toCoordinates(pixel.x() * 15, pixel.y() * 15);
    const auto turn = [&](int angle) {
        QWheelEvent wheel(pixel, w.drawingSurface().mapToGlobal(pixel), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&w.drawingSurface(), &wheel);
        const CoordinatePoint after = view().toCoordinates(pixel.x() * 15, pixel.y() * 15);
        EXPECT_NEAR(after.x, under.x, 1e-9);
        EXPECT_NEAR(after.y, under.y, 1e-9);
    };
    // A notch scales the unit by a tenth, finer than the keys' half
    // centimetre; the step box (and the settings file) keep their step.
    turn(120);
    EXPECT_DOUBLE_EQ(w.viewSettings().gridStep(), 1.1);
    EXPECT_EQ(w.viewSettings().GridStep, "1");
    // A touchpad's quarter notch is a quarter of the scaling.
    turn(30);
    EXPECT_DOUBLE_EQ(w.viewSettings().gridStep(), 1.1 * std::pow(1.1, 0.25));
    turn(-150);
    EXPECT_DOUBLE_EQ(w.viewSettings().gridStep(), 1);
    turn(120);
    ASSERT_TRUE(waitForDrawing());

    // The pressed-button read-out measures from the moved origin.
    const SurfacePoint origin = view().toSurface(0, 0);
    emit w.drawingSurface().mousePressed(Qt::LeftButton, origin.x + 1, origin.y - 1);
    EXPECT_EQ(w.mainStatusBar().message(), "鼠标当前位置坐标(0,0)");

    // A drag of 2 pixels is a click; one of 40 pixels moves the view with it.
    const double before = view().originX();
    emit w.drawingSurface().mousePressed(Qt::LeftButton, 1500, 1500);
    emit w.drawingSurface().mouseMoved(Qt::LeftButton, 1530, 1500);
    EXPECT_EQ(view().originX(), before);
    emit w.drawingSurface().mouseMoved(Qt::LeftButton, 2100, 1200);
    EXPECT_EQ(view().originX(), before + 600);
    EXPECT_EQ(view().originY(), w.drawingSurface().surface().height() / 2 + w.viewSettings().OriginShiftY);
    ASSERT_TRUE(waitForDrawing());

    // Home, and the pop-up entry, bring the origin back to the centre.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w.drawingSurface(), Qt::Key_Home);
    EXPECT_EQ(w.viewSettings().OriginShiftX, 0);
    EXPECT_EQ(w.viewSettings().OriginShiftY, 0);
    ASSERT_TRUE(waitForDrawing());
    w.settings().setOriginShift(100, 100);
    action("popResetView")->trigger();
    EXPECT_EQ(w.viewSettings().OriginShiftX, 0);
    ASSERT_TRUE(waitForDrawing());
}

namespace {

// 分析 → 面积 opens the area page in the side panel (not modal, beside the
// drawing), the same page each time; shading from it adds an item the
// picture draws.
TEST_F(ExploreCommandsTest, TheAreaPageOpensInTheSidePanel)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x^2");
    action("mnuArea")->trigger();
    auto* page = w.findChild<AreaPage*>("areaPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(w.analysisPanel().holds(page));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    page->close();
    action("mnuArea")->trigger();
    EXPECT_EQ(w.findChildren<AreaPage*>("areaPage").size(), 1);
    EXPECT_TRUE(w.analysisPanel().holds(page));
    page->fromBox()->setText("0");
    page->toBox()->setText("3");
    EXPECT_EQ(page->resultLabel()->text(), "定积分 = 9\n面积 = 9");
    page->shadeButton()->click();
    EXPECT_EQ(w.document().count(), 2);
    EXPECT_EQ(w.document().item(2).kind(), ItemKind::AreaRegion);
    EXPECT_TRUE(waitForDrawing());
}

}  // namespace
// A point the analysis window lists is kept as a point item: it stays after
// the window closes, is drawn on the screen and goes with undo.
TEST_F(ExploreCommandsTest, APinnedKeyPointBecomesAPointOfTheDrawing)
{
    ModalScript script;
    MainWindow& w = start(script);
    addItem("x^2-1");
    ASSERT_TRUE(waitForDrawing());
    action("mnuKeyPoints")->trigger();
    QPointer<KeyPointsDialog> dialog = w.findChild<KeyPointsDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(w.analysisPanel().holds(dialog));
    auto* pin = dialog->findChild<QPushButton*>("cmdPin");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->text(), "标注到图上");
    EXPECT_FALSE(pin->isEnabled());  // nothing selected yet
    // The zero -1, the minimum and the y-intercept (0, -1), the zero 1.
    ASSERT_EQ(dialog->points().size(), 4u);
    dialog->list()->setCurrentRow(3);
    ASSERT_TRUE(pin->isEnabled());
    QTest::mouseClick(pin, Qt::LeftButton);
    dialog->list()->setCurrentRow(0);
    QTest::mouseClick(pin, Qt::LeftButton);
    dialog->close();
    ASSERT_TRUE(waitForDrawing());
    ASSERT_EQ(w.items().count(), 3);
    EXPECT_EQ(w.items().kind(2), ItemKind::Point);
    EXPECT_EQ(w.items().lines()[1], "点 A(1, 0)");
    EXPECT_EQ(w.items().lines()[2], "点 B(-1, 0)");
    EXPECT_FALSE(marks()->isVisible());  // the window's marks went, the points stay

    // The point is on the screen: its red dot at (1, 0).
    const ViewTransform view = ViewTransform::of(w.drawingSurface().surface(), w.viewSettings());
    const SurfacePoint at = view.toSurface(1, 0);
    const QImage image = w.drawingSurface().grab().toImage();
    const QColor centre = image.pixelColor(QPoint(static_cast<int>(at.x / kTwipsPerPixel),
                                                  static_cast<int>(at.y / kTwipsPerPixel)));
    EXPECT_EQ(fromQColor(centre), kPinnedPointColour);

    ASSERT_TRUE(w.document().undo());
    EXPECT_EQ(w.items().count(), 2);
}

TEST_F(ExploreCommandsTest, ThePopupMenuAddsAPointByItsCoordinates)
{
    ModalScript script;
    MainWindow& w = start(script);
    ASSERT_TRUE(action("popAddPoint")->isEnabled());
    EXPECT_EQ(action("popAddPoint")->text(), "点(&P)...");
    script.expect("frmPoint", [](QDialog& d) {
        auto* x = d.findChild<QLineEdit*>("txtPointX");
        auto* y = d.findChild<QLineEdit*>("txtPointY");
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        x->setText("pi/2");
        y->setText("-sqr(2)");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    action("popAddPoint")->trigger();
    ASSERT_TRUE(waitForDrawing());
    ASSERT_EQ(w.items().count(), 1);
    EXPECT_EQ(w.items().kind(1), ItemKind::Point);
    EXPECT_EQ(w.items().lines()[0], "点 A(π/2, -√2)");
}
