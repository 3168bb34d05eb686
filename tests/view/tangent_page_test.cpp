// The tangent view, driven from the analysis menu of the main window: the
// equation shown follows the function and x0; "画出切线" adds a tangent
// item that follows the function, one undo step.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "document/function_row.h"
#include "document/tangent_row.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "view/main_menus.h"
#include "view/main_window.h"
#include "view/tangent_page.h"

using namespace zel;
using zel::testing::ModalScript;

namespace {

// Opens the tangent page on a window holding three functions, items 1 to 3: x^2, sqrt(x) and
// abs(x); the tests choose them by these numbers.
struct TangentPageTest : zel::testing::MainWindowFixture {
    TangentPage& open(ModalScript& script)
    {
        MainWindow& w = startUpWithListHidden(script);
        addItem("x^2");
        addItem("sqrt(x)");
        addItem("abs(x)");
        EXPECT_TRUE(waitForDrawing());
        // The page is found by its object name after the menu action runs; it is shown non-modal,
        // so the tests keep driving the window and document while it stays open.
        w.menus().action(QStringLiteral("mnuTangent"))->trigger();
        auto* page = w.findChild<TangentPage*>(QStringLiteral("frmTangent"));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(page->isModal());
        return *page;
    }
    void choose(TangentPage& page, int item, const char* x0)
    {
        // The item number is looked up in the entries' data, so its row in the list does not
        // matter; an item that is not listed gives findData -1, which clears the selection.
        page.functionChoice()->setCurrentIndex(page.functionChoice()->findData(item));
        page.x0Box()->setText(QString::fromUtf8(x0));
    }
};

}  // namespace

TEST_F(TangentPageTest, ShowsTheEquationAndAddsTheLineAsAnItem)
{
    ModalScript script;
    TangentPage& page = open(script);
    EXPECT_EQ(page.functionChoice()->count(), 3);
    EXPECT_EQ(page.functionChoice()->accessibleName(), QStringLiteral("函数"));
    EXPECT_EQ(page.x0Box()->accessibleName(), QStringLiteral("切点横坐标 x0"));
    // x^2 at x0 = 1: slope 2, through (1, 1), so y = 2x - 1.
    choose(page, 1, "1");
    EXPECT_TRUE(page.result()->text().startsWith(QStringLiteral("切线方程：y = 2x - 1"))) << page.result()->text().toStdString();
    ASSERT_TRUE(page.drawButton()->isEnabled());
    QTest::mouseClick(page.drawButton(), Qt::LeftButton);
    DrawingDocument& doc = window->document();
    // The tangent is added after the three functions, as item 4.
    ASSERT_EQ(doc.count(), 4);
    EXPECT_EQ(doc.item(4).kind(), ItemKind::Tangent);
    EXPECT_EQ(doc.lines().back(), "切线 y=2x-1 (x0=1)");
    EXPECT_EQ(TangentItem(doc.table(), 4).function(), 1);
    EXPECT_NE(doc.item(4).color(), doc.function(1).color());
    // A tangent is not a function to choose; the choice stays on the function.
    EXPECT_EQ(page.functionChoice()->count(), 3);
    EXPECT_EQ(page.functionChoice()->currentData().toInt(), 1);
    // It follows the function when that is changed.
    RowValues cube = doc.row(1);
    FunctionAttributes look;
    look.colour = static_cast<float>(doc.function(1).color());
    look.width = 1;
    ASSERT_FALSE(normaliseFunction(cube, look, "x^3"));
    doc.change(1, cube);
    // The tangent now follows x^3 at x0 = 1: slope 3, through (1, 1), so y = 3x - 2.
    EXPECT_EQ(doc.lines().back(), "切线 y=3x-2 (x0=1)");
    // One step undoes each.
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.count(), 3);
}

TEST_F(TangentPageTest, VerticalTangentIsAVerticalLineAndNoTangentDisablesDrawing)
{
    ModalScript script;
    TangentPage& page = open(script);
    // sqrt(x) at 0 has a vertical tangent, written as x = 0 and stored with the Vertical shape.
    choose(page, 2, "0");
    EXPECT_TRUE(page.result()->text().startsWith(QStringLiteral("切线方程：x = 0")));
    QTest::mouseClick(page.drawButton(), Qt::LeftButton);
    DrawingDocument& doc = window->document();
    ASSERT_EQ(doc.count(), 4);
    EXPECT_EQ(doc.lines().back(), "切线 x=0 (x0=0)");
    const TangentItem vertical(doc.table(), 4);
    EXPECT_EQ(vertical.shape(), TangentShape::Vertical);
    EXPECT_EQ(vertical.x0(), 0);

    struct None { int item; const char* x0; const char* starts; };
    // abs(x) at 0 has one-sided derivatives that differ, sqrt(x) is undefined at -1, and abc is
    // not a value; in each case the button is disabled and drawTangent() returns false.
    for (const None& n : {None{3, "0", "函数在 x = 0 处左导数为 -1"}, None{2, "-1", "函数在 x = -1 处没有定义"},
                          None{1, "abc", "x0 的值不正确"}}) {
        choose(page, n.item, n.x0);
        EXPECT_TRUE(page.result()->text().startsWith(QString::fromUtf8(n.starts))) << page.result()->text().toStdString();
        EXPECT_FALSE(page.drawButton()->isEnabled()) << n.x0;
        EXPECT_FALSE(page.drawTangent());
    }
    // x0 as a constant expression.
    choose(page, 1, "pi/2");
    // x0 is evaluated as an expression: for x^2 at pi/2 the slope is 2 * pi/2, which is pi.
    EXPECT_TRUE(page.tangent().exists());
    EXPECT_DOUBLE_EQ(page.tangent().slope, 3.141592653589793);
}
