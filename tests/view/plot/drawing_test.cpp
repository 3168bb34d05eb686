/*
 * Tests the plot drawing entry points (drawVisibleItems, drawItems, drawPicture, writeLegend,
 * writeLegendLine) against a RecordingSurface that records every primitive with the pen and text
 * state it used. Each test builds an ItemTable from polylines, conics and a y = x function row,
 * draws it under a pass control, then inspects the recorded ops. The checks cover row order,
 * per-item pen widths, hidden rows, and that the surface's pen, font, colour, bold, transparency
 * and current point come back as they were. Legend lines start at (500, 300) and step one 14-point
 * line (350 units) per row, whether written in full or appended one at a time.
 */
#include "view/plot/drawing.h"

#include <gtest/gtest.h>

#include "plot_items.h"
#include "view/surface/recording_surface.h"

using namespace zel;
using namespace zel::testing;

namespace {

constexpr double W = 9000, H = 6000;
const Rgb kRed = rgb(255, 0, 0), kGreen = rgb(0, 255, 0), kBlue = rgb(0, 0, 255);

// y = x as the normaliser stores it (kind 0).
int addPlainX(ItemTable& table, Rgb color)
{
    RowValues row = rowWithLook(table, ItemKind::PlainX, color, 1, "x");
    // The row stores kind 0 with "----" for both limits; its legend line reads "y=x", as
    // FunctionItemsCarryTheirPrefixInTheLegend checks.
    writeFunction(row, {"xx", 0, "----", "----"});
    return appendRow(table, row);
}

// Three items: a red polyline, a hidden green one and a blue circle.
ItemTable threeItems()
{
    ItemTable table;
    addPolyline(table, {{0, 0}, {1, 1}}, kRed);
    addPolyline(table, {{0, 0}, {-1, 1}}, kGreen);
    // Rows count from 1, so row 2 is the green polyline; it keeps its legend line but draws
    // nothing.
    table.setHidden(2, true);
    addConic(table, {ItemKind::Circle, 0, 0, 1}, kBlue);
    return table;
}

ViewSettings legendSettings(bool transparent)
{
    ViewSettings s;
    // ShowFunc 1 turns the legend on; LegendOffWritesNoText shows that 0 writes no text at all.
    s.ShowFunc = 1;
    s.LabelTransparent = transparent ? 1 : 0;
    return s;
}

}  // namespace

TEST(DrawItems, KindDispatchAndRowOrder)
{
    ItemTable table;
    addPolyline(table, {{0, 0}, {1, 1}}, kRed);
    addPlainX(table, kGreen);
    addConic(table, {ItemKind::Circle, 0, 0, 1}, kBlue);
    RecordingSurface s(W, H);
    UninterruptedPass pass;
    ASSERT_TRUE(drawVisibleItems(s, table, ViewSettings{}, pass));
    // Later rows paint over earlier ones: the primitives come in row order.
    std::vector<Rgb> colors;
    // Runs of one colour collapse to a single entry, so an item that emits several primitives
    // still counts once in the row order.
    for (const auto& op : s.ops)
        if (colors.empty() || colors.back() != op.color) colors.push_back(op.color);
    EXPECT_EQ(colors, (std::vector<Rgb>{kRed, kGreen, kBlue}));
    // Kind 0 is the line y = x across a wide surface.
    const auto lines = s.lines();
    // Only the red segment and the y = x line are Line ops; the circle adds none.
    ASSERT_EQ(lines.size(), 2u);
    // y = x runs the full 6000-unit height through the centre (4500, 3000): 3000 units either side
    // gives x from 1500 to 7500, with y 6000 at the bottom and 0 at the top.
    EXPECT_NEAR(lines[1].x1, 1500, 0.5);
    EXPECT_NEAR(lines[1].y1, 6000, 0.5);
    EXPECT_NEAR(lines[1].x2, 7500, 0.5);
    EXPECT_NEAR(lines[1].y2, 0, 0.5);
}

TEST(DrawItems, EveryItemDrawsInItsOwnStateAndLeavesTheSurfaceAsItWas)
{
    ItemTable table;
    addPolyline(table, {{0, 0}, {1, 1}}, kRed, 4);
    addConic(table, {ItemKind::ParabolaX, 0, 0, 1, 0, 0, 1}, kGreen, 2);
    addPlainX(table, kBlue);
    RecordingSurface s(W, H);
    // A pen width, font size and current point that differ from every item's own, so any leak or
    // missed restore shows up.
    s.setPenWidth(5);
    s.setFontSize(20);
    s.moveTo(10, 10);
    const SurfaceState before = s.state();
    UninterruptedPass pass;
    ASSERT_TRUE(drawItems(s, table, legendSettings(false), pass));
    // Each line carries its item's pen width: red 4, green 2, blue the default 1, never the
    // surface's 5.
    for (const auto& op : s.lines()) EXPECT_EQ(op.penWidth, op.color == kRed ? 4 : op.color == kGreen ? 2 : 1);
    EXPECT_EQ(s.penWidth(), before.penWidth);
    EXPECT_EQ(s.fontSize(), before.fontSize);
    EXPECT_EQ(s.currentPoint(), before.current);
    EXPECT_EQ(s.transparentText(), before.transparentText);
}

TEST(DrawItems, HiddenItemIsNotDrawnButKeepsItsLegendLine)
{
    const ItemTable table = threeItems();
    RecordingSurface s(W, H);
    UninterruptedPass pass;
    ASSERT_TRUE(drawItems(s, table, legendSettings(true), pass));
    for (const auto& op : s.ops) {
        // Text ops are skipped because the hidden green row still writes a green legend line.
        if (op.kind == SurfaceOp::Kind::Text) continue;
        EXPECT_NE(op.color, kGreen);
    }
    const auto texts = s.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].color, kGreen);
    EXPECT_EQ(texts[1].text, table.listLine(2));
}

TEST(DrawItems, FullRedrawLegendLinesOneTextLineApart)
{
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        const ItemTable table = threeItems();
        RecordingSurface s(W, H);
        s.setBackColor(rgb(10, 20, 30));
        // A state left behind by whatever drew before: the legend neither
        // depends on it nor changes it.
        s.setFontSize(11);
        s.setTextColor(rgb(5, 5, 5));
        s.setBold(true);
        s.setTransparentText(!transparent);
        s.moveTo(1, 2);
        const SurfaceState before = s.state();
        writeLegend(s, table, legendSettings(transparent));
        const auto texts = s.texts();
        ASSERT_EQ(texts.size(), 3u);
        // With 350 per line the rows land at y 300, 650 and 1000.
        const double line = 14 * 25.0;  // the recording surface's line height at 14 points
        const Rgb colors[] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i].x1, 500);
            EXPECT_EQ(texts[i].y1, 300 + i * line);
            EXPECT_EQ(texts[i].color, colors[i]);
            // The legend always writes bold 14-point text whatever the surface held; only
            // transparency follows the settings.
            EXPECT_TRUE(texts[i].bold);
            EXPECT_EQ(texts[i].fontSize, 14);
            EXPECT_EQ(texts[i].transparentText, transparent);
            EXPECT_EQ(texts[i].text, table.listLine(i + 1));
        }
        EXPECT_EQ(s.fontSize(), before.fontSize);
        EXPECT_EQ(s.textColor(), before.textColor);
        EXPECT_EQ(s.bold(), before.bold);
        EXPECT_EQ(s.transparentText(), before.transparentText);
        EXPECT_EQ(s.currentPoint(), before.current);
    }
}

// A preview's notes end the legend lines they are given for; rows without
// a note (or beyond the notes) keep their lines.
TEST(DrawItems, LegendNotesEndTheirLines)
{
    const ItemTable table = threeItems();
    RecordingSurface s(W, H);
    // Two notes for three rows: the empty note leaves row 2 as it is, and row 3 has no note at
    // all.
    writeLegend(s, table, legendSettings(true), {" (a=1.5)", ""});
    const auto texts = s.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, table.listLine(1) + " (a=1.5)");
    EXPECT_EQ(texts[1].text, table.listLine(2));
    EXPECT_EQ(texts[2].text, table.listLine(3));
}

TEST(DrawItems, AppendedLegendLineTakesItsRowsPlaceInTheFullLegend)
{
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        const ItemTable table = threeItems();
        RecordingSurface full(W, H);
        writeLegend(full, table, legendSettings(transparent));
        // Each row is written alone on a fresh surface and must match index row - 1 of the full
        // legend in place, colour and text.
        for (int row = 1; row <= 3; ++row) {
            RecordingSurface s(W, H);
            writeLegendLine(s, table, row, legendSettings(transparent));
            const auto texts = s.texts();
            ASSERT_EQ(texts.size(), 1u);
            const SurfaceOp expected = full.texts()[static_cast<std::size_t>(row - 1)];
            EXPECT_EQ(texts[0].x1, expected.x1) << row;
            EXPECT_EQ(texts[0].y1, expected.y1) << row;
            EXPECT_EQ(texts[0].color, expected.color);
            EXPECT_EQ(texts[0].text, expected.text);
            EXPECT_TRUE(texts[0].bold);
            EXPECT_EQ(texts[0].fontSize, 14);
            EXPECT_EQ(texts[0].transparentText, transparent);
            // A fresh surface starts not bold, with black text and transparent text, and
            // writeLegendLine must leave it that way.
            EXPECT_FALSE(s.bold()) << "as it found it";
            EXPECT_EQ(s.textColor(), rgb(0, 0, 0));
            EXPECT_TRUE(s.transparentText());
        }
    }
}

TEST(DrawItems, ItemsAddedAfterARedrawLandOnLinesOfTheirOwn)
{
    // A redraw of two items, then two items appended: four lines one text
    // line apart, whatever font the surface held before.
    ItemTable table = threeItems();
    addPolyline(table, {{0, 0}, {2, 2}}, kRed);
    // firstTwo repeats rows 1 and 2 of table, so rows 3 and 4 of table continue its legend.
    ItemTable firstTwo;
    addPolyline(firstTwo, {{0, 0}, {1, 1}}, kRed);
    addPolyline(firstTwo, {{0, 0}, {-1, 1}}, kGreen);
    RecordingSurface s(W, H);
    s.setFontSize(30);
    writeLegend(s, firstTwo, legendSettings(true));
    // The font changes between the full legend and the appended lines to show that positions come
    // from the row number, not from the surface font.
    s.setFontSize(9);
    writeLegendLine(s, table, 3, legendSettings(true));
    writeLegendLine(s, table, 4, legendSettings(true));
    const auto texts = s.texts();
    ASSERT_EQ(texts.size(), 4u);
    const double line = 14 * 25.0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].x1, 500);
        // Expected y values are 300, 650, 1000 and 1350.
        EXPECT_EQ(texts[i].y1, 300 + static_cast<double>(i) * line) << i;
    }
}

TEST(DrawItems, LegendOffWritesNoText)
{
    const ItemTable table = threeItems();
    ViewSettings settings;
    settings.ShowFunc = 0;
    RecordingSurface s(W, H);
    UninterruptedPass pass;
    drawItems(s, table, settings, pass);
    // An appended legend line obeys ShowFunc too.
    writeLegendLine(s, table, 1, settings);
    EXPECT_TRUE(s.texts().empty());
}

TEST(DrawItems, FunctionItemsCarryTheirPrefixInTheLegend)
{
    ItemTable table;
    addPlainX(table, kRed);
    addPolyline(table, {{0, 0}, {1, 1}});
    RecordingSurface s(W, H);
    writeLegend(s, table, legendSettings(true));
    const auto texts = s.texts();
    ASSERT_EQ(texts.size(), 2u);
    // A function row gets the "y=" prefix; the polyline's line has none.
    EXPECT_EQ(texts[0].text, "y=x");
    EXPECT_EQ(texts[1].text, "Line:2");
}

TEST(DrawItems, PicturePaintsTheCoordinateViewFirst)
{
    const ItemTable table = threeItems();
    RecordingSurface s(W, H);
    UninterruptedPass pass;
    ViewSettings settings;
    settings.BackColor = rgb(1, 2, 3);
    ASSERT_TRUE(drawPicture(s, table, settings, pass));
    ASSERT_FALSE(s.ops.empty());
    // The background fill in BackColor comes before any item.
    EXPECT_EQ(s.ops.front().kind, SurfaceOp::Kind::Fill);
    EXPECT_EQ(s.ops.front().color, rgb(1, 2, 3));
    // The legend follows the items, so the last text is row 3's line.
    EXPECT_EQ(s.texts().back().text, table.listLine(3));
}

// A whole picture tells its pass which visible item starts, out of how many,
// so an export can show its progress; hidden items are not counted.
TEST(DrawItems, TheVisibleItemsAreAnnouncedInOrder)
{
    class Announced : public PassControl {
    public:
        // Always returning true means the pass never stops early.
        bool keepGoing(double) override { return true; }
        void beginItem(int index, int count) override { calls.emplace_back(index, count); }
        std::vector<std::pair<int, int>> calls;
    };
    ItemTable table = threeItems();
    RecordingSurface s(W, H);
    Announced pass;
    ASSERT_TRUE(drawVisibleItems(s, table, ViewSettings{}, pass));
    // Three rows with row 2 hidden: two visible items, announced as 0 and 1 of 2.
    EXPECT_EQ(pass.calls, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));

    pass.calls.clear();
    // An empty table announces nothing, not even a count of zero.
    ASSERT_TRUE(drawPicture(s, ItemTable{}, ViewSettings{}, pass));
    EXPECT_TRUE(pass.calls.empty());
}
