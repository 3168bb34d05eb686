// Where tool windows open and how the main window makes room for the side
// panel, as geometry over screen and window rectangles.
#include "widgets/screen_placement.h"

#include <QDialog>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/kept_window_place.h"

using namespace zel;

namespace {

// A 1600 x 1000 primary screen with a 30 pixel panel at the top, and a
// second screen to its right.
const QList<QRect> kScreens = {QRect(0, 30, 1600, 970), QRect(1600, 0, 1280, 1024)};

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

}  // namespace

TEST(BesideOwner, OpensBesideTheOwnerOnItsScreenNeverOverItsMiddle)
{
    struct Case {
        const char* name;
        QRect owner;
        QSize window;
        QRect out;
    };
    const Case cases[] = {
        {"room at the right", QRect(100, 100, 600, 500), QSize(300, 400), QRect(700, 100, 300, 400)},
        {"room only at the left", QRect(900, 100, 600, 500), QSize(300, 400), QRect(600, 100, 300, 400)},
        {"just fits at the right", QRect(0, 100, 1300, 500), QSize(300, 400), QRect(1300, 100, 300, 400)},
        // One pixel too wide for either side: against the owner's right edge.
        {"no room beside", QRect(150, 100, 1300, 500), QSize(301, 400), QRect(1149, 100, 301, 400)},
        {"owner fills the screen", QRect(0, 30, 1600, 970), QSize(300, 400), QRect(1300, 30, 300, 400)},
        // Never onto the next screen, even though there is room on it.
        {"the next screen is not beside", QRect(1000, 100, 600, 500), QSize(300, 400), QRect(700, 100, 300, 400)},
        {"owner on the second screen", QRect(1700, 100, 600, 500), QSize(300, 400), QRect(2300, 100, 300, 400)},
        {"owner's top under the panel", QRect(100, 0, 600, 500), QSize(300, 400), QRect(700, 30, 300, 400)},
        {"owner low on the screen", QRect(100, 800, 600, 200), QSize(300, 400), QRect(700, 600, 300, 400)},
        {"window taller than the screen", QRect(100, 100, 600, 500), QSize(300, 2000), QRect(700, 30, 300, 970)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect out = besideOwner(c.owner, c.window, kScreens);
        EXPECT_EQ(out, c.out) << text(out);
        const QRect screen = screenOf(c.owner, kScreens);
        EXPECT_TRUE(screen.contains(out)) << text(out);
        // The middle of the owner stays uncovered whenever the window is
        // narrower than half the owner.
        if (c.window.width() * 2 < c.owner.width()) {
            EXPECT_FALSE(out.contains(c.owner.center())) << text(out);
        }
    }
}

TEST(WidenedForPanel, GrowsTheWindowWithinItsScreen)
{
    struct Case {
        const char* name;
        QRect frame;
        int panel;
        QRect out;
    };
    const Case cases[] = {
        {"room at the right", QRect(100, 100, 600, 500), 300, QRect(100, 100, 900, 500)},
        {"room only at the left: moves left", QRect(1000, 100, 500, 500), 300, QRect(800, 100, 800, 500)},
        {"as wide as the screen allows", QRect(300, 100, 1200, 500), 600, QRect(0, 100, 1600, 500)},
        {"already as wide as the screen", QRect(0, 30, 1600, 970), 300, QRect(0, 30, 1600, 970)},
        {"on the second screen", QRect(1700, 0, 600, 500), 300, QRect(1700, 0, 900, 500)},
        {"no panel width", QRect(100, 100, 600, 500), 0, QRect(100, 100, 600, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect out = widenedForPanel(c.frame, c.panel, kScreens);
        EXPECT_EQ(out, c.out) << text(out);
    }
}

TEST(FitOnScreenFrame, MovesAndShrinksOntoTheScreenItOverlapsMost)
{
    struct Case {
        const char* name;
        QRect in;
        QRect out;
    };
    const Case cases[] = {
        {"fits", QRect(10, 40, 300, 200), QRect(10, 40, 300, 200)},
        {"left of the screen", QRect(-100, 40, 300, 200), QRect(0, 40, 300, 200)},
        {"mostly on the second screen", QRect(2800, 900, 300, 200), QRect(2580, 824, 300, 200)},
        {"off every screen", QRect(5000, 5000, 300, 200), QRect(1300, 800, 300, 200)},
        {"larger than the screen", QRect(0, 0, 2000, 2000), QRect(0, 30, 1600, 970)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitOnScreen(c.in, kScreens), c.out) << text(fitOnScreen(c.in, kScreens));
    }
}

namespace {

struct KeptPlaceTest : ::testing::Test {
    QTemporaryDir dir;
    QSettings store{dir.filePath("user.ini"), QSettings::IniFormat};
    QMainWindow owner;

    void SetUp() override
    {
        owner.setGeometry(QRect(100, 100, 500, 400));
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
};

}  // namespace

// The first show ever goes beside the owner (a dialog would otherwise centre
// itself over it); a move is kept for every later show, in this run (the
// same window) and the next (a new window over the same store).
TEST_F(KeptPlaceTest, FirstBesideTheOwnerThenWhereverItWasMoved)
{
    {
        QDialog window(&owner);
        window.resize(200, 150);
        new KeptWindowPlace(window, &owner, store, QStringLiteral("Tool"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect expected = besideOwner(owner.frameGeometry(), window.frameGeometry().size(), availableScreens());
        EXPECT_EQ(window.frameGeometry().topLeft(), expected.topLeft());
        EXPECT_FALSE(window.frameGeometry().contains(owner.frameGeometry().center()));

        window.move(40, 60);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == QPoint(40, 60); }));
        window.hide();
        owner.move(150, 120);  // the owner moving does not take the window along
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(40, 60));
    }
    EXPECT_EQ(store.value("Windows/ToolLeft").toInt(), 40);
    EXPECT_EQ(store.value("Windows/ToolTop").toInt(), 60);

    QDialog next(&owner);
    next.resize(200, 150);
    new KeptWindowPlace(next, &owner, store, QStringLiteral("Tool"));
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_EQ(next.frameGeometry().topLeft(), QPoint(40, 60));
}

// A window the user never moved goes beside its owner as the owner is when
// it is shown again: after the owner has changed its width (a side panel
// opened or closed), it neither covers the owner nor floats away from it;
// nothing is stored for it.
TEST_F(KeptPlaceTest, AWindowNeverMovedFollowsItsOwnersFrame)
{
    QDialog window(&owner);
    window.resize(200, 150);
    new KeptWindowPlace(window, &owner, store, QStringLiteral("Tool"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint first = window.frameGeometry().topLeft();
    window.hide();

    owner.resize(300, owner.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.width() == 300; }));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect expected = besideOwner(owner.frameGeometry(), window.frameGeometry().size(), availableScreens());
    EXPECT_EQ(window.frameGeometry().topLeft(), expected.topLeft());
    EXPECT_NE(window.frameGeometry().topLeft(), first);
    EXPECT_FALSE(store.contains("Windows/ToolLeft"));
}

// A place kept on a screen that is no longer there comes back onto one; a
// place that is not a number counts as none.
TEST_F(KeptPlaceTest, AKeptPlaceOffTheScreensOrNotANumberIsNotUsedAsIs)
{
    store.setValue("Windows/ToolLeft", 100000);
    store.setValue("Windows/ToolTop", 100000);
    QDialog window(&owner);
    window.resize(200, 150);
    new KeptWindowPlace(window, &owner, store, QStringLiteral("Tool"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<QRect> screens = availableScreens();
    EXPECT_TRUE(screenOf(window.frameGeometry(), screens).contains(window.frameGeometry()));
    window.hide();

    store.setValue("Windows/OtherLeft", "left");
    store.setValue("Windows/OtherTop", 5);
    QDialog other(&owner);
    KeptWindowPlace kept(other, &owner, store, QStringLiteral("Other"));
    EXPECT_FALSE(kept.keptPlace().has_value());
}
