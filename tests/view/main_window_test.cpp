#include "view/main_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "document/function_row.h"
#include "engine/normaliser.h"
#include "main_window_fixture.h"
#include "view/plot/drawing.h"
#include "view/main_menus.h"
#include "document/ui/function_list_window.h"
#include "settings/ui/settings_dialog.h"
#include "view/main_status_bar.h"
#include "view/surface_widget.h"

using namespace zel;

namespace {

struct MainWindowTest : zel::testing::MainWindowFixture {
    MainWindow& start()
    {
        create();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
};

QStringList captionsOf(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

}  // namespace

TEST_F(MainWindowTest, StartsAtTheDefaultPlacementWithItsCaption)
{
    MainWindow& w = start();
    EXPECT_EQ(w.windowTitle(), "Zelgraph");
    EXPECT_EQ(w.pos(), QPoint(67, 67));  // 1000 twips
    EXPECT_EQ(w.size(), QSize(433, 433));  // 6500 twips
}

TEST_F(MainWindowTest, MenusHoldEveryEntryInOrder)
{
    MainWindow& w = start();
    const QList<QAction*> top = w.menuBar()->actions();
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), "函数(&F)");
    EXPECT_EQ(top[1]->text(), "工具(&T)");
    EXPECT_EQ(top[2]->text(), "分析(&N)");
    EXPECT_EQ(top[3]->text(), "帮助(&A)");
    EXPECT_EQ(captionsOf(top[0]->menu()),
              (QStringList{"撤销(&Z)", "重做(&Y)", "-", "显示函数窗口(&M)...", "全部清除", "-", "打开函数(&O)...",
                           "保存函数(&S)...", "导出图像(&E)...", "复制图像(&C)", "导出讲义(&W)...", "-", "页面设置(&U)...", "打印预览(&V)...", "打印(&P)",
                           "-", "退出(&X)"}));
    EXPECT_EQ(captionsOf(top[1]->menu()),
              (QStringList{"普通计算器(&C)...", "函数计算器(&D)...", "-", "两点距离...", "点到直线距离...",
                           "两直线相关...", "-", "设置坐标系(&S)..."}));
    EXPECT_EQ(captionsOf(top[2]->menu()), (QStringList{"零点与极值(&Z)...", "交点(&I)...", "函数性质(&P)...", "数值表(&T)...",
                                                       "切线(&G)...", "面积(&S)...", "线性规划(&L)...", "-",
                                                       "参数a滑块(&A)..."}));
    EXPECT_EQ(captionsOf(top[3]->menu()), (QStringList{"帮助(&H)...", "日积月累(&T)...", "-", "关于(&A)..."}));

    QMenu* popup = w.menus().popup();
    EXPECT_EQ(popup->title(), "弹出式菜单");
    EXPECT_EQ(captionsOf(popup), (QStringList{"添加", "-", "工具", "-", "设置坐标系", "复位视图"}));
    EXPECT_EQ(captionsOf(popup->actions()[0]->menu()), (QStringList{"一般函数", "圆锥曲线", "多边形", "点(&P)..."}));
    EXPECT_EQ(captionsOf(popup->actions()[2]->menu()),
              (QStringList{"计算器", "-", "两点距离", "点到直线距离", "两直线相关"}));

    // Commands that exist are enabled; the others are shown disabled.
    EXPECT_TRUE(w.menus().action("mnuSetXY")->isEnabled());
    EXPECT_TRUE(w.menus().action("mnuExit")->isEnabled());
    EXPECT_TRUE(w.menus().action("mnuPrint")->isEnabled());
}

TEST_F(MainWindowTest, ResizeLaysOutTheSurfaceOverTheClientAreaAndPaintsTheGrid)
{
    MainWindow& w = start();
    w.resize(800, 600);
    QCoreApplication::processEvents();
    // The surface covers the client area between the menu bar and the status
    // bar: no band is left above the status bar.
    const QSize client = w.centralWidget()->size();
    Surface& surface = w.drawingSurface().surface();
    EXPECT_EQ(surface.width(), client.width() * 15.0);
    EXPECT_EQ(surface.height(), client.height() * 15.0);
    EXPECT_EQ(w.drawingSurface().size(), client);
    EXPECT_EQ(w.centralWidget()->geometry().bottom() + 1, w.mainStatusBar().geometry().top());

    // The first grid line right of the vertical axis, one unit (567 twips) away,
    // in the default grid colour; the pixel between them is background.
    const QImage image = w.drawingSurface().surface().logicalImage();
    const int gridColumn = static_cast<int>((surface.width() / 2 + 567) / 15);
    const int row = static_cast<int>(surface.height() / 2 / 15) - 20;
    const QColor grid = image.pixelColor(gridColumn, row);
    EXPECT_LT(grid.red(), 100);
    EXPECT_GT(grid.blue(), 200);
    EXPECT_EQ(image.pixelColor(gridColumn - 18, row), QColor(Qt::white));
}

// The picture painted when the window first appears is the one every later
// redraw paints: the same surface size and the same pixels.
TEST_F(MainWindowTest, TheFirstPaintEqualsALaterPaint)
{
    MainWindow& w = start();
    QCoreApplication::processEvents();
    const QImage first = w.drawingSurface().surface().logicalImage().copy();
    const QSize firstSize = w.drawingSurface().size();
    ASSERT_FALSE(first.isNull());
    w.redraw();
    EXPECT_EQ(w.drawingSurface().size(), firstSize);
    EXPECT_EQ(w.drawingSurface().surface().logicalImage(), first);
}

// The progress bar lies over the right part of the status bar's line, not
// over the drawing, at every size.
TEST_F(MainWindowTest, TheProgressBarLiesOverTheRightPartOfTheStatusBar)
{
    MainWindow& w = start();
    for (const QSize size : {QSize(800, 600), QSize(433, 433), QSize(1000, 300)}) {
        w.resize(size);
        QCoreApplication::processEvents();
        const QRect bar = w.mainStatusBar().geometry();
        const QRect progress = w.progressBar().geometry();
        SCOPED_TRACE(size.width());
        EXPECT_TRUE(bar.contains(progress)) << "bar " << bar.y() << "+" << bar.height() << ", progress "
                                            << progress.y() << "+" << progress.height();
        EXPECT_GT(progress.left(), bar.center().x() - progress.width()) << "the right part";
        EXPECT_EQ(progress.size(), QSize(80, std::min(16, bar.height())));
        EXPECT_EQ(bar.right() - progress.right(), 33);  // 502 twips
        EXPECT_FALSE(progress.intersects(w.centralWidget()->geometry()));
    }
}

TEST(ProgressBarGeometry, CentredOnTheStatusBarLineAtItsRightEnd)
{
    EXPECT_EQ(progressBarGeometry(QRect(0, 500, 600, 24)), QRect(600 - 33 - 80, 504, 80, 16));
    EXPECT_EQ(progressBarGeometry(QRect(0, 500, 600, 10)), QRect(600 - 33 - 80, 500, 80, 10));
}

TEST_F(MainWindowTest, TheClientAreaShowsTheResizeHint)
{
    MainWindow& w = start();
    // The status hint belongs to the main window's own surface, the part of
    // the client area the drawing surface leaves uncovered; a move there
    // reaches the client area itself.
    QWidget* client = w.centralWidget();
    const QPoint strip(client->width() - 2, 5);
    QMouseEvent move(QEvent::MouseMove, strip, client->mapToGlobal(strip), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(client, &move);
    EXPECT_EQ(w.mainStatusBar().message(), "要改变窗体大小，请双击标题栏。");
}

TEST_F(MainWindowTest, ClosingStoresThePlacementAndRemovesTheRecoveryFile)
{
    MainWindow& w = start();
    QFile recovery("temp.qv");
    ASSERT_TRUE(recovery.open(QIODevice::WriteOnly));
    recovery.close();
    w.move(100, 120);
    w.resize(500, 400);
    QCoreApplication::processEvents();
    const QPoint pos = w.pos();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(w.closing());
    EXPECT_FALSE(QFile::exists("temp.qv"));
    EXPECT_EQ(store->value("Settings/MainLeft").toString(), QString::number(pos.x() * 15));
    EXPECT_EQ(store->value("Settings/MainWidth").toString(), "7500");
    EXPECT_EQ(store->value("Settings/MainHeight").toString(), "6000");
}

// A placement stored on a larger display is moved and shrunk onto this one.
TEST_F(MainWindowTest, AStoredPlacementOffTheScreenIsMovedAndShrunkToFit)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    store->setValue("Settings/MainLeft", "-3000");
    store->setValue("Settings/MainTop", QString::number((available.bottom() - 100) * 15));
    store->setValue("Settings/MainWidth", QString::number(available.width() * 30));
    store->setValue("Settings/MainHeight", "6500");
    MainWindow& w = start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(available.contains(w.frameGeometry()))
        << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width() << "x"
        << w.frameGeometry().height();
    EXPECT_EQ(w.frameGeometry().width(), available.width());
    EXPECT_EQ(w.frameGeometry().left(), available.left());
}

// The window is complete once constructed: the settings are read from the
// working folder's BckGrnd.ini into the one model the window owns, the
// dialog edits that model, and every operation works before the window is
// shown.
TEST_F(MainWindowTest, CompleteAfterConstructionWithOneSettingsModel)
{
    QFile ini("BckGrnd.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("1\r\n0\r\n\"1\"\r\n\"2\"\r\n1\r\n1\r\n16744448\r\n\"1\"\r\n\"2\"\r\n16777215\r\n1\r\n1\r\n");
    ini.close();
    MainWindow& w = create();
    EXPECT_EQ(w.viewSettings().GridStep, "2");
    EXPECT_EQ(&w.settingsDialog().model(), &w.settings());
    EXPECT_EQ(w.settingsDialog().findChild<QLineEdit*>("txtGridStep")->text(), "2");
    w.repaintView();
    w.redraw();
    w.drawAdded();
    EXPECT_FALSE(w.functionList().isVisible());
    w.settings().stepUp();  // what "+" does
    EXPECT_EQ(w.viewSettings().GridStep, "2.5");
    EXPECT_EQ(w.settingsDialog().settings().GridStep, "2.5");
}

// The memory this process holds, in bytes (resident set).
static long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Thousands of resizes while a long redraw runs: each supersedes the pass
// before (none runs inside another), memory stays flat however many passes
// were started, and the end is the picture one clean pass draws at the
// final size.
TEST_F(MainWindowTest, ThousandsOfResizesDuringAPassEndInTheRightPicture)
{
    MainWindow& w = start();
    ItemTable items;
    const char* const expressions[] = {"sin(50x)+sin(37x)", "tanx", "sin(1/x)", "sqr(4-x^2)", "xsin(10x)"};
    for (int i = 0; i < 8; ++i) {
        parseFunction(items, i + 1, 0, static_cast<float>(0x101010 * (i % 12)), static_cast<std::int16_t>(1 + i % 2),
                  "----", "----", "----", "----", 1.0f, expressions[i % 5]);
        ASSERT_TRUE(items.appendItemLine());
    }
    w.document().replace(items);
    w.resize(640, 480);
    QCoreApplication::processEvents();
    w.redraw();
    int seenDrawing = 0;
    long afterWarmUp = 0;
    for (int i = 0; i < 1000; ++i) {
        w.resize(640 + i % 2 * 17, 480 - i % 3 * 9);
        QCoreApplication::processEvents();
        seenDrawing += w.drawing() ? 1 : 0;
        if (i == 99) afterWarmUp = residentBytes();
    }
    EXPECT_GT(seenDrawing, 0);  // resizes came while passes ran
    ASSERT_TRUE(waitForDrawing());
    // 900 more superseded passes hold on to nothing: far less than one
    // megabyte a pass (a picture at this size is 1.2 MB).
    EXPECT_LT(residentBytes() - afterWarmUp, 64L * 1024 * 1024);

    const ImageSurface& shown = w.drawingSurface().surface();
    ImageSurface clean(shown.devicePixelRatio());
    clean.setSize(shown.width(), shown.height());
    UninterruptedPass pass;
    drawPicture(clean, items, w.viewSettings(), pass);
    EXPECT_TRUE(clean.image() == shown.image());
}

// "x 轴以 π 为单位" is kept in the per-user store: a change is written there,
// the next window starts with it, and the settings file never holds it.
TEST_F(MainWindowTest, ThePiOptionIsKeptInTheUserStore)
{
    MainWindow& w = start();
    EXPECT_EQ(w.viewSettings().XPiUnits, 0);
    w.settings().setXPiUnits(true);
    EXPECT_TRUE(store->value("Options/XAxisInPi").toBool());
    ASSERT_TRUE(waitForDrawing());
    window.reset();

    MainWindow& next = start();
    EXPECT_EQ(next.viewSettings().XPiUnits, 1);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("BckGrnd.ini")));
    next.settings().setXPiUnits(false);
    EXPECT_FALSE(store->value("Options/XAxisInPi").toBool());
    ASSERT_TRUE(waitForDrawing());
}
