#include "view/plot/coordinate_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "view/surface/recording_surface.h"

using namespace zel;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;
using ::testing::IsEmpty;

namespace {

constexpr Rgb kGrid = rgb(0, 128, 255);  // the default grid colour
constexpr Rgb kAxes = rgb(0, 0, 0);      // the default axis colour

// One primitive as a line of text: "line x1 y1 x2 y2 c<colour> w<pen>" or
// "text x y '<text>' <size>pt c<colour>".
std::string describe(const SurfaceOp& op)
{
    std::ostringstream out;
    out.precision(12);
    switch (op.kind) {
    case SurfaceOp::Kind::Line:
        out << "line " << op.x1 << ' ' << op.y1 << ' ' << op.x2 << ' ' << op.y2 << " c" << op.color << " w"
            << op.penWidth;
        break;
    case SurfaceOp::Kind::Text:
        out << "text " << op.x1 << ' ' << op.y1 << " '" << op.text << "' " << op.fontSize << "pt c" << op.color;
        break;
    default:
        out << "other";
    }
    return out.str();
}

std::vector<std::string> describeAll(const std::vector<SurfaceOp>& ops)
{
    std::vector<std::string> out;
    for (const SurfaceOp& op : ops) out.push_back(describe(op));
    return out;
}

// Text descriptions without font size and colour: "'<text>' at x y".
std::vector<std::string> placedTexts(const RecordingSurface& s)
{
    std::vector<std::string> out;
    for (const SurfaceOp& op : s.texts()) {
        std::ostringstream line;
        line << "'" << op.text << "' at " << op.x1 << ' ' << op.y1;
        out.push_back(line.str());
    }
    return out;
}

ViewSettings settingsWith(const std::function<void(ViewSettings&)>& change = {})
{
    ViewSettings v;
    if (change) change(v);
    return v;
}

void setGridStep(ViewSettings& v, const std::string& step) { v.GridStep = v.XyStep = step; }

RecordingSurface painted(double w, double h, const ViewSettings& settings)
{
    RecordingSurface s(w, h);
    paintCoordinateView(s, settings);
    return s;
}

std::vector<double> gridXs(const RecordingSurface& s, Rgb color)
{
    std::vector<double> out;
    for (const SurfaceOp& op : s.lines())
        if (op.color == color && op.x1 == op.x2) out.push_back(op.x1);
    return out;
}

std::vector<double> gridYs(const RecordingSurface& s, Rgb color)
{
    std::vector<double> out;
    for (const SurfaceOp& op : s.lines())
        if (op.color == color && op.y1 == op.y2) out.push_back(op.y1);
    return out;
}

}  // namespace

TEST(TickNumberText, BlankForTheSignOfNonNegativeNumbersAndOneBlankAfter)
{
    EXPECT_EQ(tickNumberText(0), " 0 ");
    EXPECT_EQ(tickNumberText(7), " 7 ");
    EXPECT_EQ(tickNumberText(12), " 12 ");
    EXPECT_EQ(tickNumberText(-1), "-1 ");
    EXPECT_EQ(tickNumberText(-25), "-25 ");
}

// The whole picture with the default settings on a 1500 x 1300 surface: the
// centre is (750, 650), one unit 567 twips, so one grid line fits on each
// side of each axis.
TEST(CoordinateView, DefaultsPaintEveryPrimitiveInOrder)
{
    const RecordingSurface s = painted(1500, 1300, ViewSettings{});
    const std::vector<std::string> expected = {
        // grid: above, below, left, right of the origin
        "line 0 83 1500 83 c16744448 w1",
        "line 0 1217 1500 1217 c16744448 w1",
        "line 183 0 183 1300 c16744448 w1",
        "line 1317 0 1317 1300 c16744448 w1",
        // tick marks: right of the vertical axis, above the horizontal axis
        "line 750 83 850 83 c0 w1",
        "line 750 1217 850 1217 c0 w1",
        "line 183 570 183 650 c0 w1",
        "line 1317 570 1317 650 c0 w1",
        // axes and arrowheads
        "line 0 650 1500 650 c0 w1",
        "line 750 0 750 1300 c0 w1",
        "line 1360 650 1180 590 c0 w1",
        "line 1360 650 1180 730 c0 w1",
        "line 750 0 680 200 c0 w1",
        "line 750 0 830 200 c0 w1",
        "text 1150 730 'x' 12pt c0",
        "text 550 80 'y' 12pt c0",
        // numbers in the cells: the origin's one 0, x right, x left, y up, y down
        "text 750 670 ' 0 ' 9pt c0",
        "text 1317 670 ' 1 ' 9pt c0",
        "text 228 670 '-1 ' 9pt c0",
        "text 750 103 ' 1 ' 9pt c0",
        "text 800 1237 '-1 ' 9pt c0",
    };
    EXPECT_THAT(describeAll(s.ops), ElementsAreArray(expected));
    EXPECT_EQ(s.fontSize(), 9);
    EXPECT_EQ(s.penWidth(), 1);
}

TEST(CoordinateView, GridLinesSkipTheAxesAndIncludeTheEdges)
{
    struct Case {
        const char* name;
        double w, h;
        std::string step;
        std::vector<double> xs;  // left of the origin outwards, then right outwards
        std::vector<double> ys;  // above, then below
    };
    const Case cases[] = {
        {"defaults, 6000 x 4000", 6000, 4000, "1",
         {2433, 1866, 1299, 732, 165, 3567, 4134, 4701, 5268, 5835},
         {1433, 866, 299, 2567, 3134, 3701}},
        {"unit 5 on 6400 x 5500", 6400, 5500, "5", {365, 6035}, {}},
        {"odd width: half-twip axis", 1501, 1300, "1", {183.5, 1317.5}, {83, 1217}},
        {"lines exactly on the edges", 2268, 1134, "1", {567, 0, 1701, 2268}, {0, 1134}},
        {"unit 0.5", 1000, 600, "0.5", {216.5, 783.5}, {16.5, 583.5}},
        {"smaller than one unit", 500, 500, "1", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingSurface s = painted(c.w, c.h, settingsWith([&](ViewSettings& v) { setGridStep(v, c.step); }));
        EXPECT_THAT(gridXs(s, kGrid), ElementsAreArray(c.xs));
        EXPECT_THAT(gridYs(s, kGrid), ElementsAreArray(c.ys));
        for (const SurfaceOp& op : s.lines()) {
            if (op.color != kGrid) continue;
            if (op.x1 == op.x2) {
                EXPECT_EQ(op.y1, 0);
                EXPECT_EQ(op.y2, c.h);
            } else {
                EXPECT_EQ(op.x1, 0);
                EXPECT_EQ(op.x2, c.w);
            }
        }
    }
}

TEST(CoordinateView, OddWidthPutsTheVerticalAxisAndItsMarksOnAHalfTwip)
{
    const RecordingSurface s = painted(1501, 1301, settingsWith([](ViewSettings& v) { v.GridVisible = 0; }));
    EXPECT_THAT(describeAll(s.lines()), IsSupersetOf({
                                            "line 750.5 83.5 850.5 83.5 c0 w1",  // tick
                                            "line 750.5 0 750.5 1301 c0 w1",     // vertical axis
                                            "line 0 650.5 1501 650.5 c0 w1",     // horizontal axis
                                            "line 750.5 0 680.5 200 c0 w1",      // arrowhead
                                            "line 1361 650.5 1181 590.5 c0 w1",
                                        }));
    EXPECT_THAT(placedTexts(s), IsSupersetOf({"'0' at 830.5 670.5", "'y' at 550.5 80", "' 1 ' at 1202.5 650.5"}));
}

TEST(CoordinateView, NarrowSurfaceStillDrawsTheArrowheadsAtNegativePositions)
{
    const RecordingSurface s = painted(300, 200, ViewSettings{});
    EXPECT_THAT(describeAll(s.ops), IsSupersetOf({
                                        "line 160 100 -20 40 c0 w1",
                                        "line 160 100 -20 180 c0 w1",
                                        "line 150 0 80 200 c0 w1",
                                        "line 150 0 230 200 c0 w1",
                                        "text -50 180 'x' 12pt c0",
                                        "text -50 80 'y' 12pt c0",
                                    }));
}

// Which texts each combination of the three switches writes, on 1500 x 1300.
TEST(CoordinateView, TextsFollowGridAxesAndNumberSwitches)
{
    struct Case {
        const char* name;
        int grid, axes, numbers;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"grid hidden: numbers beside the ticks, the axes' 0", 0, 1, 1,
         {"'x' at 1150 730", "'y' at 550 80", "'0' at 830 670",
          "' 1 ' at 1202 650", "'-1 ' at 68 650", "' 1 ' at 480 8", "'-1 ' at 480 1142"}},
        {"axes hidden: no names, the numbers' own 0", 1, 0, 1,
         {"' 0 ' at 750 670", "' 1 ' at 1317 670", "'-1 ' at 228 670", "' 1 ' at 750 103", "'-1 ' at 800 1237"}},
        {"numbers off", 1, 1, 0, {"'x' at 1150 730", "'y' at 550 80", "'0' at 830 670"}},
        {"nothing but the grid", 1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingSurface s = painted(1500, 1300, settingsWith([&](ViewSettings& v) {
                                               v.GridVisible = c.grid;
                                               v.XyVisible = c.axes;
                                               v.ShowNumber = c.numbers;
                                           }));
        EXPECT_THAT(placedTexts(s), ElementsAreArray(c.texts));
    }
}

// Numbers of one axis never overlap: where one unit cannot hold the widest
// number, only every second, fifth or tenth unit gets its number (the tick
// marks stay at every unit).
TEST(CoordinateView, TickNumbersNeverCollide)
{
    struct Case {
        const char* name;
        std::string step;
        double w, h;
        int grid;
        int every;  // the horizontal axis's numbers
    };
    // The recording surface's 9-point digits are 112.5 twips wide: " 1 " needs
    // 337.5 twips, "-12 " 450.
    const Case cases[] = {
        {"unit 1 fits every number", "1", 12000, 9000, 1, 1},
        {"unit 0.5: every second", "0.5", 12000, 9000, 1, 2},
        {"unit 0.5 beside ticks", "0.5", 12000, 9000, 0, 2},
        {"unit 0.5, three digits: every second still", "0.5", 60000, 9000, 1, 2},
        {"unit 0.5, four digits: every fifth", "0.5", 600000, 9000, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface s = painted(c.w, c.h, settingsWith([&](ViewSettings& v) {
                                         setGridStep(v, c.step);
                                         v.GridVisible = c.grid;
                                     }));
        const double cy = c.h / 2, u = std::stod(c.step) * 567;
        std::vector<const SurfaceOp*> onX, onY;
        const std::vector<SurfaceOp> texts = s.texts();  // outlives the pointers into it
        for (const SurfaceOp& t : texts) {
            if (t.text == "x" || t.text == "y" || t.text == "0") continue;
            (t.y1 == cy + 20 || t.y1 == cy ? onX : onY).push_back(&t);
        }
        ASSERT_FALSE(onX.empty());
        std::sort(onX.begin(), onX.end(), [](auto* a, auto* b) { return a->x1 < b->x1; });
        for (std::size_t i = 1; i < onX.size(); ++i)
            EXPECT_GE(onX[i]->x1, onX[i - 1]->x1 + s.textWidth(onX[i - 1]->text))
                << "'" << onX[i - 1]->text << "' runs into '" << onX[i]->text << "'";
        for (const SurfaceOp* t : onX) {
            const int value = std::stoi(t->text);
            EXPECT_EQ(value % c.every, 0) << t->text;
        }
        // Every multiple of the step is numbered up to the edge.
        const int last = static_cast<int>(c.w / 2 / u) / c.every * c.every;
        EXPECT_EQ(std::stoi(onX.back()->text), last);
        std::sort(onY.begin(), onY.end(), [](auto* a, auto* b) { return a->y1 < b->y1; });
        for (std::size_t i = 1; i < onY.size(); ++i) EXPECT_GE(onY[i]->y1, onY[i - 1]->y1 + s.lineHeight());
        // The tick marks stay at every unit.
        std::size_t ticks = 0;
        for (const SurfaceOp& op : s.lines())
            if (op.color == kAxes && op.x1 == op.x2 && op.y2 == cy && op.y1 == cy - 80) ++ticks;
        EXPECT_EQ(ticks, 2 * static_cast<std::size_t>(c.w / 2 / u));
    }
}

// A minus sign keeps 45 twips (3 pixels) away from the line it belongs to:
// the grid line and tick left of it, or the vertical axis right of it.
TEST(CoordinateView, MinusSignsKeepClearOfTheirLines)
{
    const RecordingSurface cells = painted(6000, 4000, ViewSettings{});
    for (const SurfaceOp& t : cells.texts())
        if (t.text.front() == '-' && t.y1 == 2020) {
            const double line = 3000 - 567 * -std::stoi(t.text);
            EXPECT_EQ(t.x1, line + 45) << t.text;
        }
    const RecordingSurface beside = painted(6000, 4000, settingsWith([](ViewSettings& v) { v.GridVisible = 0; }));
    for (const SurfaceOp& t : beside.texts())
        if (t.x1 < 3000 && t.y1 != 2000 && t.text != "y") {
            const std::string ink = t.text.substr(0, t.text.size() - 1);
            EXPECT_LE(t.x1 + beside.textWidth(ink), 3000 - 45) << t.text;
        }
}

TEST(CoordinateView, HiddenAxesDrawNoTicksArrowsOrAxesButTheGridStillSkipsTheCentre)
{
    const RecordingSurface s = painted(6000, 4000, settingsWith([](ViewSettings& v) {
                                           v.XyVisible = 0;
                                           v.XyColor = rgb(200, 0, 0);
                                       }));
    for (const SurfaceOp& op : s.lines()) EXPECT_EQ(op.color, kGrid) << describe(op);
    EXPECT_EQ(s.lines().size(), 16u);
    EXPECT_THAT(gridXs(s, kGrid), ::testing::Not(::testing::Contains(3000.0)));
    EXPECT_THAT(gridYs(s, kGrid), ::testing::Not(::testing::Contains(2000.0)));
}

TEST(CoordinateView, AxisColourAndPenWidthsFollowTheSettings)
{
    const RecordingSurface s = painted(1500, 1300, settingsWith([](ViewSettings& v) {
                                           v.GridWidth = "2.5";  // halves round to even: 2
                                           v.XyWidth = "3.5";    // 4
                                           v.XyColor = rgb(10, 20, 30);
                                           v.GridColor = rgb(1, 2, 3);
                                       }));
    for (const SurfaceOp& op : s.lines()) {
        ASSERT_TRUE(op.color == rgb(1, 2, 3) || op.color == rgb(10, 20, 30)) << describe(op);
        EXPECT_EQ(op.penWidth, op.color == rgb(1, 2, 3) ? 2 : 4) << describe(op);
    }
    EXPECT_EQ(gridXs(s, rgb(1, 2, 3)).size(), 2u);
    EXPECT_EQ(s.penWidth(), 4);  // the axis pen stays for the next drawing pass

    // The axis pen is set even when the axes are hidden.
    const RecordingSurface hidden = painted(1500, 1300, settingsWith([](ViewSettings& v) {
                                                v.XyVisible = 0;
                                                v.XyWidth = "5";
                                            }));
    EXPECT_EQ(hidden.penWidth(), 5);
}

// Every paint looks the same: "0" and the numbers are written in 9 points
// whatever the surface held before (the default at the very first paint, 14
// points after a legend), and exactly one "0" marks the origin. The text
// colour is the surface's and stays as it was.
TEST(CoordinateView, EveryPaintWritesOneOriginZeroInTheNumberFont)
{
    struct Case {
        const char* name;
        int axes, grid, numbers;
        double before;
    };
    const Case cases[] = {
        {"first paint", 1, 1, 1, 9},          {"after a legend", 1, 1, 1, 14},
        {"small default font", 1, 1, 1, 7},   {"grid hidden after a legend", 1, 0, 1, 14},
        {"numbers off after a legend", 1, 1, 0, 14}, {"axes hidden after a legend", 0, 1, 1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface s(1500, 1300);
        s.setFontSize(c.before);
        s.setTextColor(rgb(255, 0, 0));
        paintCoordinateView(s, settingsWith([&](ViewSettings& v) {
                                v.XyVisible = c.axes;
                                v.GridVisible = c.grid;
                                v.ShowNumber = c.numbers;
                            }));
        int zeros = 0;
        for (const SurfaceOp& t : s.texts()) {
            EXPECT_EQ(t.color, rgb(255, 0, 0)) << t.text;
            EXPECT_EQ(t.fontSize, (t.text == "x" || t.text == "y") ? 12 : 9) << t.text;
            if (t.text.find('0') != std::string::npos && t.text.find_first_of("123456789") == std::string::npos) ++zeros;
        }
        EXPECT_EQ(zeros, 1);
        EXPECT_EQ(s.fontSize(), 9);
        EXPECT_EQ(s.textColor(), rgb(255, 0, 0));
    }
}

TEST(CoordinateView, RefreshClearsToTheBackgroundThenLaysOutThenPaints)
{
    RecordingSurface s(100, 100);
    const ViewSettings settings = settingsWith([](ViewSettings& v) { v.BackColor = rgb(1, 1, 1); });
    refreshCoordinateView(s, settings, 1500, 1300);
    EXPECT_EQ(s.width(), 1500);
    EXPECT_EQ(s.height(), 1300);
    ASSERT_FALSE(s.ops.empty());
    EXPECT_EQ(s.ops.front().kind, SurfaceOp::Kind::Fill);
    EXPECT_EQ(s.ops.front().color, rgb(1, 1, 1));
    EXPECT_EQ(s.backColor(), rgb(1, 1, 1));
    EXPECT_EQ(describe(s.ops[1]), "line 0 83 1500 83 c16744448 w1");  // the first grid line, at the new size
}

TEST(CoordinateView, UnusableUnitPaintsAxesWithoutLooping)
{
    // The settings dialog never lets this through; the painter must not hang on it.
    const RecordingSurface s = painted(1500, 1300, settingsWith([](ViewSettings& v) { setGridStep(v, "abc"); }));
    EXPECT_THAT(gridXs(s, kGrid), IsEmpty());
    EXPECT_THAT(placedTexts(s), ElementsAreArray({"'x' at 1150 730", "'y' at 550 80", "' 0 ' at 750 670"}));
}

// ---- The x axis in units of π ---------------------------------------------

TEST(PiTickText, FractionsOfPiInLowestTerms)
{
    struct Case {
        long k;
        PiStep step;
        const char* text;
    };
    const Case cases[] = {
        {0, {1, 2}, " 0 "},       {1, {1, 2}, " π/2 "},   {2, {1, 2}, " π "},      {3, {1, 2}, " 3π/2 "},
        {4, {1, 2}, " 2π "},      {-1, {1, 2}, "-π/2 "},  {-2, {1, 2}, "-π "},     {-3, {1, 2}, "-3π/2 "},
        {1, {1, 6}, " π/6 "},     {2, {1, 6}, " π/3 "},   {3, {1, 6}, " π/2 "},    {4, {1, 6}, " 2π/3 "},
        {5, {1, 6}, " 5π/6 "},    {6, {1, 6}, " π "},     {-7, {1, 6}, "-7π/6 "},  {-12, {1, 6}, "-2π "},
        {1, {1, 1}, " π "},       {-3, {1, 1}, "-3π "},   {1, {2, 1}, " 2π "},     {-4, {5, 1}, "-20π "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(piTickText(c.k, c.step), c.text) << c.k << " steps of " << c.step.multiple << "π/" << c.step.divisor;
}

// The step for a view: the unit on the surface (twips per coordinate unit)
// and how far the axis reaches from the origin, with numbers measured as the
// recording surface does (112.5 twips a character) and kept 90 twips apart.
TEST(PiTickStep, HalvesOfPiSixthsWhenZoomedInMultiplesWhenFarOut)
{
    const auto width = [](const std::string& text) {
        double chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++chars;
        return chars * 112.5;
    };
    struct Case {
        const char* name;
        double unit, reach;
        PiStep step;
    };
    const Case cases[] = {
        // π/2 is 890 twips at 1 cm; "-7π/2 " needs 675 + 90.
        {"the default unit", 567, 12, {1, 2}},
        // π/6 is 594 twips at 2 cm: "-11π/6 " (787.5) does not fit.
        {"2 cm: still halves", 1134, 6, {1, 2}},
        // π/6 is 1484 twips at 5 cm: "-5π/6 " fits.
        {"5 cm: sixths", 2835, 3, {1, 6}},
        // At 0.5 cm π/2 is 445 twips: "-13π/2 " does not fit, "-6π " does in π.
        {"0.5 cm: whole π", 283.5, 21, {1, 1}},
        // Five-digit multiples need 2π.
        {"0.5 cm reaching far: 2π", 283.5, 40000, {2, 1}},
        {"a tiny unit reaching far: 5π", 100, 40000, {5, 1}},
        // Nothing within reach: the first tick's number decides.
        {"a reach shorter than one step", 2835, 0.1, {1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PiStep step = piTickStep(c.unit, c.reach, width);
        EXPECT_EQ(step, c.step) << step.multiple << "π/" << step.divisor;
    }
    // An unusable unit gives a step without looping.
    EXPECT_GE(piTickStep(0, 10, width).value(), 1.0);
}

// With "x 轴以 π 为单位" the x numbers, tick marks and vertical grid lines sit
// at the multiples of π/2 (at the default unit); the y axis is unchanged.
TEST(CoordinateView, PiUnitsNumberAndGridTheXAxisAtMultiplesOfPi)
{
    const double w = 12000, h = 9000, cx = 6000, cy = 4500, step = 567 * std::numbers::pi / 2;
    for (int grid : {1, 0}) {
        SCOPED_TRACE(grid ? "numbers in the cells" : "numbers beside the ticks");
        const RecordingSurface s = painted(w, h, settingsWith([&](ViewSettings& v) {
                                               v.XPiUnits = 1;
                                               v.GridVisible = grid;
                                           }));
        std::vector<std::string> onX;
        for (const SurfaceOp& t : s.texts())
            if ((t.y1 == cy + 20 || t.y1 == cy) && t.text != "0" && t.text != " 0 ") onX.push_back(t.text);
        EXPECT_THAT(onX, IsSupersetOf({" π/2 ", " π ", " 3π/2 ", " 2π ", " 3π ", "-π/2 ", "-π ", "-3π/2 ", "-3π "}));
        for (const std::string& text : onX) EXPECT_NE(text.find("π"), std::string::npos) << text;
        // Tick marks above the axis: at every multiple of π/2 within the surface.
        std::vector<double> ticks;
        for (const SurfaceOp& op : s.lines())
            if (op.color == kAxes && op.x1 == op.x2 && op.y2 == cy && op.y1 == cy - 80) ticks.push_back(op.x1);
        const int each = static_cast<int>(cx / step);  // 6
        ASSERT_EQ(ticks.size(), 2u * each);
        std::sort(ticks.begin(), ticks.end());
        for (int k = 1; k <= each; ++k) {
            EXPECT_NEAR(ticks[each - k], cx - k * step, 1e-6);
            EXPECT_NEAR(ticks[each - 1 + k], cx + k * step, 1e-6);
        }
        // The y axis keeps its numbers per unit.
        bool yOne = false;
        for (const SurfaceOp& t : s.texts()) yOne = yOne || (t.text == " 1 " && t.y1 < cy);
        EXPECT_TRUE(yOne);
        if (grid) {
            std::vector<double> xs = gridXs(s, kGrid);
            std::sort(xs.begin(), xs.end());
            EXPECT_EQ(xs, ticks);
            EXPECT_EQ(gridYs(s, kGrid).size(), 2u * static_cast<std::size_t>(cy / 567));
        }
    }
    // Zoomed in to 5 cm the numbers come at every π/6 without touching.
    const RecordingSurface zoomed = painted(w, h, settingsWith([](ViewSettings& v) {
        v.XPiUnits = 1;
        setGridStep(v, "5");
    }));
    std::vector<const SurfaceOp*> onX;
    const std::vector<SurfaceOp> texts = zoomed.texts();
    for (const SurfaceOp& t : texts)
        if (t.y1 == cy + 20 && t.text != " 0 ") onX.push_back(&t);
    std::sort(onX.begin(), onX.end(), [](auto* a, auto* b) { return a->x1 < b->x1; });
    std::vector<std::string> right;
    for (const SurfaceOp* t : onX)
        if (t->x1 > cx) right.push_back(t->text);
    EXPECT_THAT(right, ElementsAreArray({" π/6 ", " π/3 ", " π/2 ", " 2π/3 "}));
    for (std::size_t i = 1; i < onX.size(); ++i)
        EXPECT_GE(onX[i]->x1, onX[i - 1]->x1 + zoomed.textWidth(onX[i - 1]->text));
}
