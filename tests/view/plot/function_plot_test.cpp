// The three function routines drawn on the recording surface: the exact
// geometry of the lines y = x and y = c, and the curves of kinds 2 and 3
// through the real path (normaliser, compiled row, sampler, strokes).
#include "view/plot/function_plot.h"

#include <gtest/gtest.h>

#include "document/function_row.h"
#include "view/surface/recording_surface.h"

#include <string>
#include <vector>

using namespace zel;

namespace {

// One function row to draw: the expression, then the range ends with xMax before xMin, where
// "----" leaves that side open. The cases below confirm the order by moving only one end.
struct Item {
    std::string expression;
    std::string xMax = "----";
    std::string xMin = "----";
    Rgb color = rgb(200, 10, 30);
    std::int16_t width = 3;
};

// Parses the item into row 1 of a new table, passing its colour, width and range strings and
// leaving the other arguments blank or zero. The check that used(1) is 1 catches an expression the
// parser did not take, and names it.
ItemTable tableWith(const Item& item)
{
    ItemTable table;
    parseFunction(table, 1, 0, static_cast<float>(item.color), item.width, item.xMax, item.xMin, "", "", 0,
              item.expression);
    EXPECT_EQ(table.used(1), 1) << item.expression;
    return table;
}

// The cases read the step as the length of one unit, with grid and axis steps set alike: "1" gives
// 567 twips per unit, "2" gives 1134 and "0.5" gives 283.5.
ViewSettings unitOf(const std::string& gridStep)
{
    ViewSettings s;
    s.GridStep = s.XyStep = gridStep;
    return s;
}

struct Segment {
    double x1, y1, x2, y2;
};

// Draws the item with the routine its kind selects and returns the recorded lines. On the way it
// checks that every line carries the item's colour and width and that the pen is back at width 1
// afterwards.
std::vector<Segment> drawnLines(RecordingSurface& surface, const Item& item, const ViewSettings& settings)
{
    const ItemTable table = tableWith(item);
    switch (table.kind(1)) {
    case ItemKind::PlainX:
        drawPlainX(surface, FunctionItem(table, 1), settings);
        break;
    case ItemKind::Constant:
        drawConstant(surface, FunctionItem(table, 1), settings);
        break;
    // Kinds other than PlainX and Constant go to the general sampler. An uninterrupted pass never
    // stops it, so it must report that it finished.
    default: {
        UninterruptedPass pass;
        EXPECT_TRUE(drawGeneral(surface, FunctionItem(table, 1), settings, pass));
    }
    }
    std::vector<Segment> out;
    for (const SurfaceOp& op : surface.lines()) {
        EXPECT_EQ(op.color, item.color);
        EXPECT_EQ(op.penWidth, item.width);
        out.push_back({op.x1, op.y1, op.x2, op.y2});
    }
    EXPECT_EQ(surface.penWidth(), 1) << "the pen width it found";
    return out;
}

void expectOneLine(const std::vector<Segment>& lines, Segment expected, const std::string& what)
{
    ASSERT_EQ(lines.size(), 1u) << what;
    EXPECT_DOUBLE_EQ(lines[0].x1, expected.x1) << what;
    EXPECT_DOUBLE_EQ(lines[0].y1, expected.y1) << what;
    EXPECT_DOUBLE_EQ(lines[0].x2, expected.x2) << what;
    EXPECT_DOUBLE_EQ(lines[0].y2, expected.y2) << what;
}

}  // namespace

TEST(drawPlainX, LineEndsOnWideAndTallSurfacesAndWithARange)
{
    struct Case {
        Item item;
        double w, h;
        std::string step;
        Segment expected;
    };
    // Worked first case: the centre is (4500, 3000). The wide surface clips y = x at its top and
    // bottom, 3000 twips from the centre, so the ends are columns 4500 ± 3000. On the tall surface
    // the sides clip instead, giving rows 4500 ± 3000.
    const Case cases[] = {
        {{"x"}, 9000, 6000, "1", {1500, 6000, 7500, 0}},
        {{"x"}, 6000, 9000, "1", {0, 7500, 6000, 1500}},
        {{"-x"}, 9000, 6000, "1", {1500, 0, 7500, 6000}},
        {{"-x"}, 6000, 9000, "1", {0, 1500, 6000, 7500}},
        {{"x"}, 6000, 6000, "2", {0, 6000, 6000, 0}},
        // XMin 1 at unit 1 cm moves the left end to column 4500 + 567.
        {{"x", "----", "1"}, 9000, 6000, "1", {5067, 2433, 7500, 0}},
        {{"x", "2", "----"}, 9000, 6000, "1", {1500, 6000, 5634, 1866}},
        {{"-x", "0.5", "-1"}, 9000, 6000, "2", {4500 - 1134, 3000 - 1134, 4500 + 567, 3000 + 567}},
        // Range ends beyond the line's end points leave them where they are.
        {{"x", "100", "-100"}, 9000, 6000, "1", {1500, 6000, 7500, 0}},
        // No 16-bit limits: a surface of 60000 x 40000 twips, XMin 30.
        {{"x", "----", "30"}, 60000, 40000, "1", {30000 + 30 * 567, 20000 - 30 * 567, 50000, 0}},
    };
    for (const Case& c : cases) {
        RecordingSurface surface(c.w, c.h);
        const std::string what = c.item.expression + " on " + std::to_string(int(c.w)) + "x" +
                                 std::to_string(int(c.h)) + " from " + c.item.xMin + " to " + c.item.xMax;
        expectOneLine(drawnLines(surface, c.item, unitOf(c.step)), c.expected, what);
    }
}

TEST(drawPlainX, EveryPlainFormDrawsItsLine)
{
    // Brackets and a double minus must normalise to the same PlainX kind, so "-(-x)" ends like "x"
    // and the single negations end like "-x".
    const std::pair<std::string, Segment> forms[] = {
        {"(x)", {1500, 6000, 7500, 0}},  {"((x))", {1500, 6000, 7500, 0}}, {"(-x)", {1500, 0, 7500, 6000}},
        {"-(x)", {1500, 0, 7500, 6000}}, {"-(-x)", {1500, 6000, 7500, 0}},
    };
    for (const auto& [text, expected] : forms) {
        const ItemTable table = tableWith({text});
        ASSERT_EQ(table.kind(1), ItemKind::PlainX) << text;
        RecordingSurface surface(9000, 6000);
        expectOneLine(drawnLines(surface, {text}, ViewSettings{}), expected, text);
    }
}

TEST(drawPlainX, RangeOutsideTheSurfaceOrReversedDrawsNothing)
{
    // XMin 20 lies 11340 twips right of centre, past the edge at 4500, and XMax -20 lies as far
    // left. XMin 1 above XMax -1 leaves an empty range.
    for (const Item& item : {Item{"x", "----", "20"}, Item{"x", "-20", "----"}, Item{"x", "-1", "1"}}) {
        RecordingSurface surface(9000, 6000);
        EXPECT_TRUE(drawnLines(surface, item, ViewSettings{}).empty()) << item.xMin << " " << item.xMax;
    }
}

TEST(drawConstant, HorizontalLineAcrossTheSurfaceOrTheRange)
{
    struct Case {
        Item item;
        std::string step;
        Segment expected;
    };
    // The row of y = c is 3000 - c × unit, so "2" at step "1" gives 1866. With XMax 3 and XMin -1
    // the line runs from 4500 - 567 to 4500 + 1701, and an XMin beyond the edge is cut back to
    // column 0.
    const Case cases[] = {
        {{"2"}, "1", {0, 3000 - 2 * 567, 9000, 3000 - 2 * 567}},
        {{"-1.5"}, "2", {0, 3000 + 1.5 * 1134, 9000, 3000 + 1.5 * 1134}},
        {{"2", "3", "-1"}, "1", {4500 - 567, 1866, 4500 + 3 * 567, 1866}},
        {{"2", "----", "-100"}, "1", {0, 1866, 9000, 1866}},
        {{"pi"}, "1", {0, 3000 - 3.14159265358979 * 567, 9000, 3000 - 3.14159265358979 * 567}},
        {{"1/4"}, "1", {0, 3000 - 0.25 * 567, 9000, 3000 - 0.25 * 567}},
    };
    for (const Case& c : cases) {
        RecordingSurface surface(9000, 6000);
        const std::vector<Segment> lines = drawnLines(surface, c.item, unitOf(c.step));
        ASSERT_EQ(lines.size(), 1u) << c.item.expression;
        EXPECT_DOUBLE_EQ(lines[0].x1, c.expected.x1) << c.item.expression;
        // y gets a tolerance because values such as pi × 567 are computed on both sides; x stays
        // exact.
        EXPECT_NEAR(lines[0].y1, c.expected.y1, 1e-9) << c.item.expression;
        EXPECT_DOUBLE_EQ(lines[0].x2, c.expected.x2) << c.item.expression;
        EXPECT_NEAR(lines[0].y2, c.expected.y2, 1e-9) << c.item.expression;
    }
}

TEST(drawConstant, NoValueOrOffTheSurfaceDrawsNothing)
{
    for (const std::string text : {"1/0", "100", "-100"}) {
        const ItemTable table = tableWith({text});
        ASSERT_EQ(table.kind(1), ItemKind::Constant) << text;
        RecordingSurface surface(9000, 6000);
        EXPECT_TRUE(drawnLines(surface, {text}, ViewSettings{}).empty()) << text;
    }
}

TEST(drawGeneral, StrokesConnectedPiecesInTheItemsColourAndWidth)
{
    RecordingSurface surface(9000, 6000);
    // x^2/4 - 1 is a general curve, defined for every x, drawn in green at width 2, so nothing
    // should split it into pieces.
    const std::vector<Segment> lines = drawnLines(surface, {"x^2/4-1", "----", "----", rgb(0, 90, 0), 2}, {});
    ASSERT_GT(lines.size(), 100u);
    // One piece: every segment starts where the previous one ended, and
    // the curve crosses the y axis without a break.
    bool crossesAxis = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(lines[i].x1, lines[i - 1].x2);
            EXPECT_EQ(lines[i].y1, lines[i - 1].y2);
        }
        crossesAxis |= lines[i].x1 <= 4500 && lines[i].x2 >= 4500;
    }
    EXPECT_TRUE(crossesAxis);
}

TEST(drawGeneral, KindTwoOnTheWholeRangeOfAWideSurface)
{
    // x values far beyond 32.767: a surface 40000 pixels wide at unit 0.5 cm.
    RecordingSurface surface(600000, 6000);
    const std::vector<Segment> lines = drawnLines(surface, {"0.001x+1", "----", "----"}, unitOf("0.5"));
    ASSERT_FALSE(lines.empty());
    EXPECT_DOUBLE_EQ(lines.front().x1, 0);
    // Worked value: the left edge is 300000 twips, about 1058.2 units, left of centre, so y ≈
    // -0.058 and the row is about 3016.5. The right edge gives y ≈ 2.058 and a row near 2416.5.
    EXPECT_NEAR(lines.front().y1, 3000 - (1 - 0.001 * 300000 / 283.5) * 283.5, 1e-6);
    EXPECT_DOUBLE_EQ(lines.back().x2, 600000);
    EXPECT_NEAR(lines.back().y2, 3000 - (1 + 0.001 * 300000 / 283.5) * 283.5, 1e-6);
}

namespace {

// Records each question from the sampler and checks that progress never falls and never exceeds 1.
// It answers yes for the first stopAfter calls only, so stopAfter 0 refuses the very first.
class CountingPass : public PassControl {
public:
    explicit CountingPass(int stopAfter) : stopAfter_(stopAfter) {}
    bool keepGoing(double progress) override
    {
        EXPECT_GE(progress, last);
        EXPECT_LE(progress, 1.0);
        last = progress;
        return ++calls <= stopAfter_;
    }
    int calls = 0;
    double last = 0;

private:
    int stopAfter_;
};

}  // namespace

TEST(drawGeneral, AsksThePassNowAndThenAndStopsWhenTold)
{
    const ItemTable table = tableWith({"sin(50x)"});
    {
        RecordingSurface surface(9000, 6000);
        CountingPass pass(1000000);
        EXPECT_TRUE(drawGeneral(surface, FunctionItem(table, 1), ViewSettings{}, pass));
        EXPECT_GE(pass.calls, 2);
        // Not after every sample: far fewer questions than segments.
        EXPECT_LT(pass.calls * 10, static_cast<int>(surface.lines().size()));
    }
    {
        RecordingSurface surface(9000, 6000);
        // A pass that refuses at once: the sampler must ask before its first stroke, return false,
        // draw nothing and still restore the pen width.
        CountingPass pass(0);
        EXPECT_FALSE(drawGeneral(surface, FunctionItem(table, 1), ViewSettings{}, pass));
        EXPECT_EQ(pass.calls, 1);
        EXPECT_TRUE(surface.lines().empty()) << "nothing is drawn after the pass said stop";
        EXPECT_EQ(surface.penWidth(), 1);
    }
}
