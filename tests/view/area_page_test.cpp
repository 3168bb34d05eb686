// The area page on a drawing of its own: the result for what is chosen,
// the refusals, and the shaded region added as one undoable item.
#include "view/area_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "accessible_names.h"
#include "document/area_row.h"
#include "document/drawing_document.h"
#include "document/function_row.h"

using namespace zel;

namespace {

// Colours the function by storing the Rgb value in the float colour attribute; normaliseFunction
// must return false for each expression used here.
void addFunction(DrawingDocument& document, const std::string& typed, Rgb colour)
{
    RowValues row = document.newRow();
    FunctionAttributes attributes;
    attributes.colour = static_cast<float>(colour);
    ASSERT_FALSE(normaliseFunction(row, attributes, typed)) << typed;
    ASSERT_TRUE(document.add(row));
}

// Picks the two items by their data values, not combo indexes, and gives the expected result text
// and whether shading is allowed.
struct Choice {
    int first;   // item numbers; second 0 for the x axis
    int second;
    const char* from;
    const char* to;
    const char* shown;
    bool shadable;
};

TEST(AreaPage, ShowsTheIntegralAndTheAreaOfWhatIsChosen)
{
    DrawingDocument document;
    addFunction(document, "x^2", rgb(200, 0, 0));
    addFunction(document, "x", rgb(0, 0, 200));
    addFunction(document, "1/x", rgb(0, 120, 0));
    addFunction(document, "sqrx", rgb(0, 120, 0));
    // The page has no parent widget and works on this document alone.
    AreaPage page(nullptr, document);
    zel::testing::expectAccessibleNames(page);
    // The first choice lists the four functions; the second adds the x-axis entry in front of
    // them.
    EXPECT_EQ(page.firstChoice()->count(), 4);
    EXPECT_EQ(page.secondChoice()->count(), 5);
    EXPECT_EQ(page.secondChoice()->itemText(0), "x 轴");

    // The expected values trace as follows: ∫0..3 x² = 9; ∫0..1 (x² − x) = 1/3 − 1/2 = −1/6 with
    // area 1/6; x over −1..1 cancels to 0 but covers two triangles of 1/2; bounds from pi down to
    // 0 give −pi²/2; 1/x diverges at 0; sqrx is undefined for negative x; and a bound that is not
    // a number disables shading.
    for (const Choice& c : {Choice{1, 0, "0", "3", "定积分 = 9\n面积 = 9", true},
                            Choice{1, 2, "0", "1", "定积分 = -1/6 ≈ -0.166666666666667\n面积 = 1/6 ≈ 0.166666666666667", true},
                            Choice{2, 0, "-1", "1", "定积分 = 0\n面积 = 1", true},
                            Choice{2, 0, "pi", "0", "定积分 = -4.93480220054468\n面积 = 4.93480220054468", true},
                            Choice{3, 0, "-1", "1", "定积分发散（在 x = 0 附近无界），面积不存在", true},
                            Choice{4, 0, "-1", "1", "被积函数在积分区间内有无定义的部分，积分不存在", true},
                            Choice{1, 0, "abc", "1", "下限或上限不是数。", false}}) {
        // findData selects by item number, so the combo order does not matter.
        page.firstChoice()->setCurrentIndex(page.firstChoice()->findData(c.first));
        page.secondChoice()->setCurrentIndex(page.secondChoice()->findData(c.second));
        page.fromBox()->setText(QString::fromUtf8(c.from));
        page.toBox()->setText(QString::fromUtf8(c.to));
        // Setting the texts alone updates the label, with no button pressed.
        EXPECT_EQ(page.resultLabel()->text().toStdString(), c.shown) << c.first << " " << c.from;
        EXPECT_EQ(page.shadeButton()->isEnabled(), c.shadable) << c.first << " " << c.from;
    }
}

TEST(AreaPage, ShadingAddsOneUndoableItemInTheFunctionsColour)
{
    DrawingDocument document;
    addFunction(document, "x^2", rgb(200, 0, 0));
    AreaPage page(nullptr, document);
    page.fromBox()->setText("0");
    page.toBox()->setText("2");
    // The default choices are the only function against the x axis, so this shades ∫0..2 x² = 8/3.
    page.shadeButton()->click();
    ASSERT_EQ(document.count(), 2);
    EXPECT_EQ(document.item(2).kind(), ItemKind::AreaRegion);
    EXPECT_EQ(document.item(2).color(), rgb(200, 0, 0));
    EXPECT_EQ(document.lines()[1], "面积 ∫[0,2] (x^2) dx = 8/3");
    // The new item is no function: the choices stay the one function.
    EXPECT_EQ(page.firstChoice()->count(), 1);
    // The first undo removes the region; the second removes the function, since adding it was an
    // undo step too.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.count(), 1);
    // A drawing without functions has nothing to compute.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.count(), 0);
    EXPECT_EQ(page.firstChoice()->count(), 0);
    EXPECT_EQ(page.resultLabel()->text(), "图中没有函数。");
    // With no function, shade refuses and returns false.
    EXPECT_FALSE(page.shade());
}

}  // namespace

namespace {

TEST(AreaPage, TheShadedRegionFollowsTheFunctionsChosen)
{
    DrawingDocument document;
    addFunction(document, "x^2", rgb(200, 0, 0));
    addFunction(document, "x", rgb(0, 0, 200));
    AreaPage page(nullptr, document);
    // The second choice is item 2, the line y = x, so the region lies between x² and x.
    page.secondChoice()->setCurrentIndex(page.secondChoice()->findData(2));
    page.fromBox()->setText("0");
    page.toBox()->setText("pi");
    ASSERT_TRUE(page.shade());
    // Item 3 is read back as an area item to check which items and bound texts it stored.
    const AreaItem area(document.table(), 3);
    EXPECT_EQ(area.firstItem(), 1);
    EXPECT_EQ(area.secondItem(), 2);
    EXPECT_EQ(area.fromText(), "0");
    EXPECT_EQ(area.toText(), "pi");
    RowValues line = document.row(2);
    ASSERT_FALSE(normaliseFunction(line, FunctionAttributes{}, "0"));
    // Item 2 is changed to the constant 0. The region's line then shows the integrand x^2-(0) and
    // ∫0..pi x² = pi³/3.
    document.change(2, line);
    // π³/3 = 10.33542556009994…
    EXPECT_EQ(document.lines()[2], "面积 ∫[0,pi] (x^2-(0)) dx = 10.3354255600999");
}

}  // namespace
