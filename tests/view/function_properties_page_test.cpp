// The 函数性质 page in the main window: opened from the analysis menu beside
// the drawing, it follows the chosen item, its a and its x range.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "document/function_row.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "view/analysis_panel.h"
#include "view/function_properties_page.h"
#include "view/main_menus.h"
#include "settings/settings_model.h"
#include "view/main_window.h"

using namespace zel;
using zel::testing::ModalScript;

namespace {

struct FunctionPropertiesPageTest : zel::testing::MainWindowFixture {
    FunctionPropertiesPage& open(ModalScript& script, const std::vector<std::string>& items)
    {
        MainWindow& w = startUpWithListHidden(script);
        for (const std::string& e : items) addItem(e);
        EXPECT_TRUE(waitForDrawing());
        w.menus().action(QStringLiteral("mnuProperties"))->trigger();
        auto* page = w.findChild<FunctionPropertiesPage*>(QStringLiteral("pageFunctionProperties"));
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // The text of one property once the page shows `expected` there.
    static bool waitForLine(FunctionPropertiesPage& page, const std::string& label, const std::string& expected)
    {
        return QTest::qWaitFor([&] { return line(page, label) == expected; }, 20000);
    }
    static std::string line(const FunctionPropertiesPage& page, const std::string& label)
    {
        for (const auto& l : page.lines())
            if (l.label == label) return l.text;
        return {};
    }

    void changeItem(int item, const std::string& expression, FunctionAttributes attributes = {0, 255.0f, 1, "----", "----", 1.0f})
    {
        RowValues row = window->document().newRow();
        normaliseFunction(row, attributes, expression);
        ASSERT_TRUE(isAcceptedFunctionRow(row)) << expression;
        window->document().change(item, row);
    }
};

}  // namespace

TEST_F(FunctionPropertiesPageTest, ShowsThePropertiesBesideTheDrawingWithoutBlockingIt)
{
    ModalScript script;
    FunctionPropertiesPage& page = open(script, {"2sin(2x+pi/3)"});
    EXPECT_TRUE(waitForLine(page, "周期性", "最小正周期 T = π"));
    EXPECT_EQ(line(page, "增区间"), "[-5π/12 + kπ, π/12 + kπ], k∈Z");
    EXPECT_EQ(line(page, "零点"), "x = -π/6 + kπ/2, k∈Z");
    EXPECT_EQ(line(page, "y 轴交点"), "(0, √3 ≈ 1.73205)");
    // The table shows the same lines, in the textbook's order.
    ASSERT_GE(page.table()->rowCount(), 14);
    EXPECT_EQ(page.table()->item(0, 0)->text(), QStringLiteral("定义域"));
    EXPECT_EQ(page.table()->item(13, 0)->text(), QStringLiteral("渐近线"));
    // A page of the side panel beside the drawing, nothing modal: the main
    // window's menus keep working.
    EXPECT_TRUE(window->analysisPanel().holds(&page));
    EXPECT_TRUE(window->analysisPanel().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window->menus().action(QStringLiteral("mnuKeyPoints"))->isEnabled());
}

TEST_F(FunctionPropertiesPageTest, FollowsTheItemItsConstantAndItsRange)
{
    ModalScript script;
    FunctionPropertiesPage& page = open(script, {"x^2", "ax^2"});
    EXPECT_TRUE(waitForLine(page, "值域", "[0, +∞)"));

    // Another item: the choice follows.
    page.functionChoice()->setCurrentIndex(1);
    ASSERT_EQ(page.shownItem(), 2);
    changeItem(2, "ax^2", {0, 255.0f, 1, "----", "----", -2.0f});
    EXPECT_TRUE(waitForLine(page, "值域", "(-∞, 0]"));

    // The item edited into another function.
    changeItem(2, "tan(x/2)");
    EXPECT_TRUE(waitForLine(page, "定义域", "{x | x ≠ 2kπ + π, k∈Z}"));

    // Its own x range: the function is studied there alone.
    changeItem(2, "sin(x)", {0, 255.0f, 1, "3", "-1", 1.0f});
    EXPECT_TRUE(waitForLine(page, "奇偶性", "非奇非偶"));
    EXPECT_EQ(line(page, "周期性"), "非周期函数");
    EXPECT_EQ(line(page, "极大值"), "x = π/2 ≈ 1.5708 时，y = 1（在 -1 ≤ x ≤ 3 内）");
}

TEST_F(FunctionPropertiesPageTest, ListsOverTheViewSayWhichRangeTheyCover)
{
    ModalScript script;
    FunctionPropertiesPage& page = open(script, {"sinx/x"});
    EXPECT_TRUE(waitForLine(page, "奇偶性", "偶函数"));
    const std::string zeros = line(page, "零点");
    EXPECT_NE(zeros.find("x = π ≈ 3.14159"), std::string::npos) << zeros;
    EXPECT_NE(zeros.find("（在 "), std::string::npos) << zeros;
    EXPECT_NE(zeros.find(" ≤ x ≤ "), std::string::npos) << zeros;
    // Zooming out widens the view: the lists follow it.
    ASSERT_TRUE(window->settings().zoomBy(0.5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return line(page, "零点") != zeros; }, 20000));
    EXPECT_GT(line(page, "零点").size(), zeros.size());
}

TEST_F(FunctionPropertiesPageTest, SaysSoWhenThereIsNoFunction)
{
    ModalScript script;
    FunctionPropertiesPage& page = open(script, {});
    EXPECT_TRUE(waitForLine(page, "函数", "图中没有可选的函数。"));
}
