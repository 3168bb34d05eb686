#include "document/constant_slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "document/function_row.h"
#include "document/polyline_row.h"

namespace zel {
namespace {

struct UsesA {
    const char* text;
    bool uses;
};

TEST(ConstantSliderTest, TellsWhichTextsNameTheConstantA)
{
    const UsesA cases[] = {
        {"a*x+1", true},     {"ax^2", true},         {"sin(a*x)", true}, {"a", true},
        {"x^2", false},      {"tan(x)", false},      {"abs(x)", false},  {"arcsin(x)", false},
        {"atan(x)+a", true}, {"sqr(a-x^2)", true},   {"pi*x", false},    {"e^x", false},
        {"", false},         {"a+", false},  // refused texts use nothing
    };
    for (const UsesA& c : cases) EXPECT_EQ(usesConstantA(c.text), c.uses) << "'" << c.text << "'";
}

DrawingDocument drawingWith(const char* expression, float a)
{
    DrawingDocument document;
    RowValues row = document.newRow();
    normaliseFunction(row, FunctionAttributes{1, 16711680.0f, 3, "4", "-2", a}, expression);
    document.add(row);
    return document;
}

TEST(ConstantSliderTest, RowWithAnotherAKeepsEverythingButTheCurve)
{
    const DrawingDocument document = drawingWith("ax^2", 2.0f);
    const std::optional<RowValues> row = rowWithConstantA(document.table(), 1, -0.5f);
    ASSERT_TRUE(row);
    DrawingDocument changed = drawingWith("ax^2", 2.0f);
    changed.change(1, *row);
    const FunctionItem f = changed.function(1);
    EXPECT_FLOAT_EQ(f.constA(), -0.5f);
    EXPECT_EQ(f.evaluatorText(), "(-0.5)*xx^2");
    EXPECT_EQ(f.displayText(), document.function(1).displayText());
    EXPECT_EQ(f.color(), document.function(1).color());
    EXPECT_EQ(f.width(), 3);
    EXPECT_TRUE(f.hidden());
    EXPECT_EQ(f.xMinText(), "-2");
    EXPECT_EQ(f.xMaxText(), "4");
    EXPECT_EQ(changed.lines(), document.lines());
}

TEST(ConstantSliderTest, OnlyFunctionItemsUsingAAreForTheSlider)
{
    DrawingDocument document = drawingWith("ax", 1.0f);
    RowValues plain = document.newRow();
    normaliseFunction(plain, FunctionAttributes{0, 255.0f, 1, "----", "----", 1.0f}, "x^2");
    document.add(plain);
    EXPECT_TRUE(itemUsesConstantA(document, 1));
    EXPECT_FALSE(itemUsesConstantA(document, 2));
    EXPECT_FALSE(itemUsesConstantA(document, 0));
    EXPECT_FALSE(itemUsesConstantA(document, 3));
    EXPECT_FALSE(rowWithConstantA(document.table(), 3, 1.0f));
}

// While a slider moves the a of one item, the legend line of every item
// that uses a ends with its a: the slider's for that item, its own for the
// others; the rest keep their lines.
TEST(ConstantSliderTest, LegendNotesNameTheAOfEveryItemUsingIt)
{
    DrawingDocument document = drawingWith("ax^2", 2.0f);
    for (auto [text, a] : {std::pair{"x^2", 1.0f}, std::pair{"sin(a*x)", 0.25f}, std::pair{"x+a", -3.0f}}) {
        RowValues row = document.newRow();
        normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, "----", "----", a}, text);
        ASSERT_TRUE(document.add(row));
    }

    struct Case {
        int item;
        float a;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {1, 1.5f, {" (a=1.5)", "", " (a=0.25)", " (a=-3)"}},
        {3, -0.1f, {" (a=2)", "", " (a=-0.1)", " (a=-3)"}},
        // Seven significant digits, as the slider writes a.
        {4, 1.0f / 3, {" (a=2)", "", " (a=0.25)", " (a=0.3333333)"}},
        {1, 3e38f, {" (a=3E+38)", "", " (a=0.25)", " (a=-3)"}},
        // An item that does not use a (or no item) changes only the others'.
        {2, 7.0f, {" (a=2)", "", " (a=0.25)", " (a=-3)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(constantALegendNotes(document.table(), c.item, c.a), c.notes) << c.item << " " << c.a;
    EXPECT_TRUE(constantALegendNotes(ItemTable(), 1, 1.0f).empty());
}

struct RangeCase {
    double from, to, step;            // as typed
    double wantFrom, wantTo, wantStep;
    int positions;
};

TEST(ConstantSliderTest, KeepsTheRangeSensible)
{
    const double nan = std::nan("");
    const double inf = INFINITY;
    const RangeCase cases[] = {
        {-10, 10, 0.1, -10, 10, 0.1, 200},
        {0, 1, 0.3, 0, 1, 0.3, 4},              // the last step is partial
        {5, -5, 1, -5, 5, 1, 10},               // swapped
        {2, 2, 0.5, 2, 3, 0.5, 2},              // an empty range reaches one unit up
        {0, 4, 0, 0, 4, 0.04, 100},             // no step: a hundredth
        {0, 4, -1, 0, 4, 0.04, 100},
        {0, 4, 10, 0, 4, 4, 1},                 // a step beyond the range
        {0, 1, 1e-9, 0, 1, 1e-4, 10000},        // too fine
        {nan, 3, inf, -10, 3, 0.1, 130},        // not finite: the value before
        {-1e308, 1e308, 1, -10, 10, 0.1, 200},  // too wide for a double: unchanged
    };
    for (const RangeCase& c : cases) {
        ConstantSlider slider;
        slider.setRange(c.from, c.to, c.step);
        SCOPED_TRACE(::testing::Message() << c.from << " " << c.to << " " << c.step);
        EXPECT_DOUBLE_EQ(slider.from(), c.wantFrom);
        EXPECT_DOUBLE_EQ(slider.to(), c.wantTo);
        EXPECT_DOUBLE_EQ(slider.step(), c.wantStep);
        EXPECT_EQ(slider.positions(), c.positions);
    }
}

// a is stored as a single float: a range whose ends the single cannot
// hold, or whose positions would all be one single, is refused with its
// message and the range before stays.
TEST(ConstantSliderTest, RefusesARangeTheSingleCannotHold)
{
    struct Refused {
        double from, to, step;
        const char* message;
    };
    const Refused cases[] = {
        {-1e300, 1e300, 0.1, ConstantSlider::kBeyondSingleText},
        {0, 1e39, 1, ConstantSlider::kBeyondSingleText},
        {-1e39, 0, 0, ConstantSlider::kBeyondSingleText},
        {0, 5e-324, 0, ConstantSlider::kTooNarrowText},  // the hundredth step is lost to rounding
        {0, 1e-300, 1e-302, ConstantSlider::kTooNarrowText},
        {1, 1 + 1e-12, 0, ConstantSlider::kTooNarrowText},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " " << c.to << " " << c.step);
        ConstantSlider slider;
        const std::optional<std::string> refusal = slider.setRange(c.from, c.to, c.step);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(*refusal, c.message);
        EXPECT_EQ(slider.from(), -10);
        EXPECT_EQ(slider.to(), 10);
        EXPECT_EQ(slider.step(), 0.1);
        EXPECT_EQ(slider.positions(), 200);
    }
    // The widest range the single holds: every position has a finite a.
    ConstantSlider widest;
    EXPECT_FALSE(widest.setRange(-3.4e38, 3.4e38, 0));
    EXPECT_EQ(widest.positions(), 100);
    for (int p = 0; p <= widest.positions(); ++p) EXPECT_TRUE(std::isfinite(widest.valueAt(p))) << p;
}

TEST(ConstantSliderTest, StartsAroundTheItemsA)
{
    EXPECT_EQ(ConstantSlider(2).from(), -10);
    EXPECT_EQ(ConstantSlider(2).to(), 10);
    EXPECT_EQ(ConstantSlider(-12.5).from(), -13);
    EXPECT_EQ(ConstantSlider(30.2).to(), 31);
}

TEST(ConstantSliderTest, PositionsAndTheirValues)
{
    ConstantSlider slider;
    slider.setRange(0, 1, 0.3);
    struct { int position; float a; } values[] = {{-3, 0.0f}, {0, 0.0f}, {1, 0.3f}, {3, 0.9f}, {4, 1.0f}, {9, 1.0f}};
    for (const auto& v : values) EXPECT_FLOAT_EQ(slider.valueAt(v.position), v.a) << v.position;
    struct { double a; int position; } nearest[] = {{-5, 0}, {0.14, 0}, {0.16, 1}, {0.94, 3}, {0.96, 4}, {7, 4}, {NAN, 0}};
    for (const auto& n : nearest) EXPECT_EQ(slider.positionOf(n.a), n.position) << n.a;
    // Playing runs through every position and starts again.
    EXPECT_EQ(slider.nextPosition(0), 1);
    EXPECT_EQ(slider.nextPosition(3), 4);
    EXPECT_EQ(slider.nextPosition(4), 0);
}

TEST(ConstantSliderTest, ValuesOfAWholeStepCountAreExact)
{
    // 0.1 * 3 lies a hair above 0.3 in doubles; the item stores 0.3.
    ConstantSlider slider;
    slider.setRange(0, 0.6, 0.1);
    EXPECT_EQ(slider.positions(), 6);
    EXPECT_EQ(slider.valueAt(3), 0.3f);
    EXPECT_EQ(slider.positionOf(0.3f), 3);
}

}  // namespace
}  // namespace zel
