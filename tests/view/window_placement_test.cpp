/*
 * Tests how the main window's place is stored and brought back onto the screens. loadPlacement
 * reads four keys under the Settings group of a QSettings store, each falling back on its own to
 * the defaults 1000, 1000, 6500, 6500; savePlacement writes them as decimal text. fitOnScreen
 * moves and shrinks a placement until its pixel frame from toPixels() lies inside one of the given
 * screen rectangles.
 */
#include "view/window_placement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {
// Each test gets an ini file in a fresh temporary directory, so stored keys never carry over
// between tests.
struct StoreFixture : ::testing::Test {
    QTemporaryDir dir;
    QSettings store{dir.filePath("zelgraph.ini"), QSettings::IniFormat};
};
using PlacementStore = StoreFixture;
}  // namespace

TEST_F(PlacementStore, MissingKeysGiveTheDefaults)
{
    EXPECT_EQ(loadPlacement(store), (WindowPlacement{1000, 1000, 6500, 6500}));
}

TEST_F(PlacementStore, RoundTripsAsDecimalTextUnderSettings)
{
    savePlacement(store, {1500, 2250.5, 12000, 9000});
    // Values are stored as text: 2250.5 keeps its fraction and 12000 is written with no decimal
    // point.
    EXPECT_EQ(store.value("Settings/MainTop").toString(), "2250.5");
    EXPECT_EQ(store.value("Settings/MainWidth").toString(), "12000");
    EXPECT_EQ(loadPlacement(store), (WindowPlacement{1500, 2250.5, 12000, 9000}));
}

TEST_F(PlacementStore, AValueThatIsNotANumberFallsBackToItsDefault)
{
    // Only MainWidth holds a number and is read as 7000; the other three keys hold text that is
    // not a number and give their defaults.
    store.setValue("Settings/MainLeft", "abc");
    store.setValue("Settings/MainTop", "");
    store.setValue("Settings/MainWidth", "7000");
    store.setValue("Settings/MainHeight", "12x");
    EXPECT_EQ(loadPlacement(store), (WindowPlacement{1000, 1000, 7000, 6500}));
}

TEST(FitOnScreen, MovesAndShrinksWhatWouldLeaveTheAvailableArea)
{
    // A primary screen whose top 30 and bottom 40 pixels are panels, and a
    // second screen to its right.
    const QList<QRect> screens = {QRect(0, 30, 1920, 1010), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* name;
        WindowPlacement in;
        WindowPlacement out;
    };
    // In these cases 15 units make a pixel: the 30 pixel panel is 450, the primary's right edge at
    // 1920 is 28800, its bottom at 1040 is 15600; a height of 6500 comes out as the 6495 of whole
    // pixels.
    const Case cases[] = {
        {"default fits", {1000, 1000, 6500, 6500}, {1000, 1000, 6500, 6500}},
        {"on the second screen", {40000, 3000, 6500, 6500}, {40000, 3000, 6500, 6500}},
        {"under the top panel", {1000, 0, 6500, 6500}, {1000, 450, 6500, 6500}},
        {"partly left of the screen", {-6000, 1000, 6500, 6500}, {0, 1000, 6500, 6500}},
        {"over the bottom edge", {1000, 12000, 6500, 6500}, {1000, 15600 - 6495, 6500, 6495}},
        {"mostly on the second screen, past its right edge", {45000, 1000, 6500, 6500}, {41505, 1000, 6500, 6500}},
        {"off every screen: onto the primary", {100000, 100000, 6500, 6500}, {28800 - 6495, 15600 - 6495, 6500, 6495}},
        // A placement stored on a larger (or 2x) display.
        {"larger than the screen", {0, 0, 60000, 40000}, {0, 450, 28800, 15150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Results are compared as pixel frames, so placements that round to the same frame count
        // as equal.
        const WindowPlacement out = fitOnScreen(c.in, screens);
        const QRect frame = out.toPixels();
        EXPECT_EQ(frame, c.out.toPixels()) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                           << frame.height();
        bool inside = false;
        // In every case the fitted frame must lie wholly inside a single screen.
        for (const QRect& screen : screens) inside = inside || screen.contains(frame);
        EXPECT_TRUE(inside);
    }
}
