#include "view/window_placement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {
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
    EXPECT_EQ(store.value("Settings/MainTop").toString(), "2250.5");
    EXPECT_EQ(store.value("Settings/MainWidth").toString(), "12000");
    EXPECT_EQ(loadPlacement(store), (WindowPlacement{1500, 2250.5, 12000, 9000}));
}

TEST_F(PlacementStore, AValueThatIsNotANumberFallsBackToItsDefault)
{
    store.setValue("Settings/MainLeft", "abc");
    store.setValue("Settings/MainTop", "");
    store.setValue("Settings/MainWidth", "7000");
    store.setValue("Settings/MainHeight", "12x");
    EXPECT_EQ(loadPlacement(store), (WindowPlacement{1000, 1000, 7000, 6500}));
}

TEST(KeepOnScreen, MovesAPlacementOffEveryScreenOntoThePrimary)
{
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        WindowPlacement in;
        WindowPlacement out;
    };
    const Case cases[] = {
        {{1000, 1000, 6500, 6500}, {1000, 1000, 6500, 6500}},          // on the primary
        {{40000, 3000, 6500, 6500}, {40000, 3000, 6500, 6500}},        // on the second screen
        {{-6000, 1000, 6500, 6500}, {-6000, 1000, 6500, 6500}},        // partly visible stays
        {{100000, 100000, 6500, 6500}, {1000, 1000, 6500, 6500}},      // off every screen
        {{-90000, -90000, 90000, 90000}, {0, 0, 28800, 16200}},        // off and larger than the primary
    };
    for (const Case& c : cases) EXPECT_EQ(keepOnScreen(c.in, screens), c.out) << c.in.left << "," << c.in.top;
}
