// While the view is zoomed or moved, the picture before the change stands
// in, mapped to the new view, until the new picture is drawn.
#include <QTest>
#include <vector>
#include <gtest/gtest.h>

#include "document/function_row.h"
#include "document/ui/function_list_window.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "view/main_window.h"
#include "view/surface_widget.h"
#include "view/view_navigation.h"

using namespace zel;
using zel::testing::ModalScript;

namespace {

struct ViewStandInTest : zel::testing::MainWindowFixture {
    ViewNavigation& start(ModalScript& script)
    {
        MainWindow& w = startUpWithListHidden(script);
        EXPECT_TRUE(waitForDrawing());
        return *w.findChild<ViewNavigation*>();
    }
    void add(const std::string& expression)
    {
        addItem(expression, 2);
        ASSERT_TRUE(waitForDrawing());
    }
};

}  // namespace

TEST_F(ViewStandInTest, TheOldPictureStandsInUntilTheNewOneIsDrawn)
{
    ModalScript script;
    ViewNavigation& navigation = start(script);
    add("sin(1/x)*x");
    SurfaceWidget& picture = window->drawingSurface();

    navigation.zoomAbout({3000, 2000}, 1);
    ASSERT_TRUE(window->drawing());
    EXPECT_TRUE(picture.hasStandIn());
    navigation.zoomAbout({3000, 2000}, -1);  // another step of the same gesture
    EXPECT_TRUE(picture.hasStandIn());
    ASSERT_TRUE(waitForDrawing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picture.hasStandIn(); }, 10000));

    navigation.resetView();
    EXPECT_EQ(picture.hasStandIn(), window->drawing());
    ASSERT_TRUE(waitForDrawing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picture.hasStandIn(); }, 10000));
}

TEST_F(ViewStandInTest, AnEmptyDrawingIsDrawnAtOnceAndNothingStandsIn)
{
    ModalScript script;
    ViewNavigation& navigation = start(script);
    navigation.zoomAbout({3000, 2000}, 1);
    EXPECT_FALSE(window->drawing());
    EXPECT_FALSE(window->drawingSurface().hasStandIn());
}

// The stand-in goes the moment the redraw finishes, on the window's word,
// with no timer looking for the end: once the pass has ended nothing more
// has to run for the picture to show.
TEST_F(ViewStandInTest, TheStandInGoesAsTheRedrawFinishes)
{
    ModalScript script;
    ViewNavigation& navigation = start(script);
    add("sin(1/x)*x");
    SurfaceWidget& picture = window->drawingSurface();
    std::vector<bool> standInAtFinish;
    QObject::connect(window.get(), &MainWindow::drawingFinished,
                     [&] { standInAtFinish.push_back(picture.hasStandIn()); });

    navigation.zoomAbout({3000, 2000}, 1);
    ASSERT_TRUE(window->drawing());
    ASSERT_TRUE(picture.hasStandIn());
    navigation.zoomAbout({3000, 2000}, 1);  // supersedes the first redraw
    ASSERT_TRUE(waitForDrawing());
    EXPECT_EQ(standInAtFinish, std::vector<bool>{false}) << "one end for the two redraws, the stand-in gone by then";
    EXPECT_FALSE(picture.hasStandIn());

    // A redraw that is not the view's own ends the same way and leaves no
    // stand-in behind.
    window->redraw();
    ASSERT_TRUE(waitForDrawing());
    EXPECT_EQ(standInAtFinish, (std::vector<bool>{false, false}));
}
