// The linear programming page on a drawing of its own: the region items it
// offers, the report it shows, and the level line it adds.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "document/curve_row.h"
#include "document/drawing_document.h"
#include "view/linear_program_page.h"

using namespace zel;

namespace {

void addCurve(DrawingDocument& document, const std::string& typed)
{
    const CurveReading reading = readCurve(typed, 1.0f);
    ASSERT_TRUE(reading.ok) << typed;
    RowValues row = DrawingDocument::blankRow();
    writeCurveRow(row, reading, typed, {});
    ASSERT_TRUE(document.add(row));
}

}  // namespace

TEST(LinearProgramPage, ReportsTheChosenRegionAndFollowsTheDrawing)
{
    DrawingDocument document;
    LinearProgramPage page(document);
    EXPECT_EQ(page.regionBox()->count(), 0);
    EXPECT_TRUE(page.reportLabel()->text().startsWith("图形中没有不等式区域"));
    EXPECT_EQ(page.objectiveBox()->accessibleName(), "目标函数");
    EXPECT_EQ(page.regionBox()->accessibleName(), "不等式区域");

    addCurve(document, "x^2+y^2=1");  // not a region: not offered
    addCurve(document, "x+2y<=8; 3x+y<=9; x>=0; y>=0");
    ASSERT_EQ(page.regionBox()->count(), 1);
    page.objectiveBox()->setText("z=2x+3y");
    QTest::mouseClick(page.solveButton(), Qt::LeftButton);
    EXPECT_EQ(page.reportLabel()->text(),
              "顶点：(0, 0)，(3, 0)，(2, 3)，(0, 4)\n区域有界\n目标函数 z=2*x+3*y\n"
              "最大值 z = 13，在 (2, 3) 处取得\n最小值 z = 0，在 (0, 0) 处取得");

    // The level line through the maximum is an item of its own, undone
    // like any other.
    ASSERT_TRUE(page.levelLineButton()->isEnabled());
    QTest::mouseClick(page.levelLineButton(), Qt::LeftButton);
    ASSERT_EQ(document.count(), 3);
    EXPECT_EQ(document.item(3).kind(), ItemKind::ImplicitCurve);
    EXPECT_EQ(document.lines().at(2), "2*x+3*y=13");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.count(), 2);

    document.remove(2);
    EXPECT_EQ(page.regionBox()->count(), 0);
    EXPECT_FALSE(page.levelLineButton()->isEnabled());
}

TEST(LinearProgramPage, NoLevelLineWithoutAnOptimum)
{
    DrawingDocument document;
    addCurve(document, "x+y>=2; x>=0; y>=0");
    LinearProgramPage page(document);
    page.objectiveBox()->setText("z=x+y");
    page.solve();
    // No maximum, but the minimum 2 is taken: its level line is offered.
    EXPECT_TRUE(page.reportLabel()->text().contains("无最大值"));
    ASSERT_TRUE(page.levelLineButton()->isEnabled());
    page.objectiveBox()->setText("z=xy");
    page.solve();
    EXPECT_TRUE(page.reportLabel()->text().startsWith("目标函数应是 x、y 的一次式"));
    EXPECT_FALSE(page.levelLineButton()->isEnabled());
    EXPECT_FALSE(page.addLevelLine());
    EXPECT_EQ(document.count(), 1);
}
