/*
 * Tests SettingsModel, the dialog-free core that the settings dialog edits. The X-Y and grid step
 * boxes are chained into one step, and each step's scroll position is twice its value, from 1 to
 * 10. The two width boxes each follow their own 1 to 5 rule. The wheel zoom scales the shown unit
 * without touching the saved texts. The check boxes enable or disable one another. Listeners hear
 * one notification per finished change, with change() grouping several calls into one and
 * draft()/commitDraft() postponing them.
 */
#include "settings/settings_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_file.h"
#include "settings/width_rule.h"
#include "view_settings_printer.h"

namespace zel {
namespace {

using Box = SettingsModel::Box;

// ---- Step boxes ---------------------------------------------------------

struct StepCase {
    // The name becomes the test's suffix through the lambda given to INSTANTIATE_TEST_SUITE_P, so
    // each must be unique and a valid identifier.
    const char* name;
    std::string before;  // step text both boxes hold first
    Box box;             // where the new text is typed
    std::string typed;
    std::string after;  // what both boxes end with
    int position;       // both scroll bars
};

// Holds no state; each case builds a fresh model on the defaults, step "1" at position 2.
class StepChain : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepChain, BothBoxesAndScrollBarsEndTogether)
{
    const StepCase& c = GetParam();
    SettingsModel m;
    // Seeding through the X-Y box also fills the grid box, since the steps are chained; the typed
    // text then enters through whichever box the case names.
    m.setStepText(Box::Xy, c.before);
    m.setStepText(c.box, c.typed);
    EXPECT_EQ(m.stepText(Box::Xy), c.after);
    EXPECT_EQ(m.stepText(Box::Grid), c.after);
    EXPECT_EQ(m.stepPosition(Box::Xy), c.position);
    EXPECT_EQ(m.stepPosition(Box::Grid), c.position);
    // GridStep and XyStep are compared as texts, so the chain must copy the finished text itself,
    // not merely an equal number.
    EXPECT_EQ(m.settings().GridStep, m.settings().XyStep);
}

// Unreadable or non-positive texts fall to 0.5, and values above 5 fall to 5. A text whose doubled
// value rounds to the current position stays as typed; otherwise it becomes half the new position.
// For example, "1.3" gives 2.6, rounding to 3, which differs from 2, so both boxes show "1.5".
// "1e0" gives position 2, the one already held, so the exponent text survives.
INSTANTIATE_TEST_SUITE_P(
    Typed, StepChain,
    ::testing::Values(
        StepCase{"EmptyBecomesHalf", "1", Box::Xy, "", "0.5", 1},
        StepCase{"ZeroBecomesHalf", "1", Box::Grid, "0", "0.5", 1},
        StepCase{"NegativeBecomesHalf", "2", Box::Xy, "-3", "0.5", 1},
        StepCase{"LetterBecomesHalf", "1", Box::Xy, "abc", "0.5", 1},
        StepCase{"SevenBecomesFive", "1", Box::Xy, "7", "5", 10},
        StepCase{"ExponentBecomesFive", "1", Box::Grid, "1e1", "5", 10},
        StepCase{"SamePositionKeepsTypedXy", "1", Box::Xy, "1.2", "1.2", 2},
        StepCase{"SamePositionKeepsTypedGrid", "1", Box::Grid, "1.2", "1.2", 2},
        StepCase{"NewPositionRoundsXy", "1", Box::Xy, "1.3", "1.5", 3},
        StepCase{"NewPositionRoundsGrid", "1", Box::Grid, "1.3", "1.5", 3},
        // 2 x 1.25 = 2.5 rounds to the even 2: the position stays, the text too.
        StepCase{"HalfPositionToEvenStays", "1", Box::Xy, "1.25", "1.25", 2},
        // 2 x 1.75 = 3.5 rounds to 4.
        StepCase{"HalfPositionToEvenMoves", "1", Box::Xy, "1.75", "2", 4},
        // A box keeps only number texts.
        StepCase{"NumberWithUnitBecomesTheNumber", "2", Box::Xy, "2cm", "2", 4},
        StepCase{"QuoteAndCommaBecomeTheNumber", "2", Box::Grid, "1\",0", "1", 2},
        StepCase{"ParenthesisedNumberUnwrapped", "1", Box::Xy, "(3)", "3", 6},
        StepCase{"BlanksDropped", "1", Box::Grid, " 2 ", "2", 4},
        StepCase{"ExponentTextKept", "1", Box::Xy, "1e0", "1e0", 2},
        StepCase{"WholeStep", "1", Box::Grid, "3", "3", 6},
        StepCase{"LowestStepExactly", "1", Box::Xy, "0.5", "0.5", 1},
        StepCase{"HighestStepExactly", "1", Box::Xy, "5", "5", 10}),
    [](const auto& info) { return std::string(info.param.name); });

// A position is halved into text with no trailing zeros, so 8 writes "4". A position past the bar,
// like 99, clamps to 10 and writes "5".
TEST(StepChain, ScrollBarWritesHalfItsPositionIntoBothBoxes)
{
    SettingsModel m;
    m.setStepPosition(Box::Xy, 3);
    EXPECT_EQ(m.stepText(Box::Xy), "1.5");
    EXPECT_EQ(m.stepText(Box::Grid), "1.5");
    EXPECT_EQ(m.stepPosition(Box::Grid), 3);

    m.setStepPosition(Box::Grid, 8);
    EXPECT_EQ(m.stepText(Box::Xy), "4");
    EXPECT_EQ(m.stepPosition(Box::Xy), 8);

    m.setStepPosition(Box::Grid, 99);  // beyond the bar's range
    EXPECT_EQ(m.stepText(Box::Grid), "5");
    EXPECT_EQ(m.stepPosition(Box::Grid), 10);
}

// "1.2" already rounds to position 2 (2.4 rounds to 2), so moving the bar to 2 changes nothing and
// the typed fraction stays.
TEST(StepChain, ScrollBarAtItsOwnPositionLeavesTypedText)
{
    SettingsModel m;
    m.setStepText(Box::Xy, "1.2");
    m.setStepPosition(Box::Xy, 2);
    EXPECT_EQ(m.stepText(Box::Xy), "1.2");
}

struct KeyCase {
    const char* name;
    std::string before;
    bool up;
    std::string after;
    int position;
};

// Covers the "+" and "-" keys, which start from the grid box's value.
class StepKeys : public ::testing::TestWithParam<KeyCase> {};

// Each key adds or takes 0.5 and then applies the typed-text rule. For example, "1.2" plus 0.5 is
// 1.7, doubling to 3.4 and rounding to 3, which differs from 2, so the text is rewritten to "1.5".
// At 5 or 0.5 the clamp leaves the value where it was.
TEST_P(StepKeys, ChangeGridStepByHalf)
{
    const KeyCase& c = GetParam();
    SettingsModel m;
    m.setStepText(Box::Grid, c.before);
    if (c.up)
        m.stepUp();
    else
        m.stepDown();
    // Both texts are checked because a key press on the grid step must reach the X-Y box through
    // the same chain as typing.
    EXPECT_EQ(m.settings().GridStep, c.after);
    EXPECT_EQ(m.settings().XyStep, c.after);
    EXPECT_EQ(m.stepPosition(Box::Grid), c.position);
    EXPECT_EQ(m.stepPosition(Box::Xy), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StepKeys,
    ::testing::Values(KeyCase{"PlusFromOne", "1", true, "1.5", 3}, KeyCase{"MinusFromOne", "1", false, "0.5", 1},
                      KeyCase{"PlusAtFiveStays", "5", true, "5", 10},
                      KeyCase{"MinusAtHalfStays", "0.5", false, "0.5", 1},
                      // 1.7 moves the bar from 2 to 3, so both boxes end on 1.5.
                      KeyCase{"PlusFromTypedFraction", "1.2", true, "1.5", 3},
                      // 0.7 rounds to position 1, a move from 2: both end on 0.5.
                      KeyCase{"MinusFromTypedFraction", "1.2", false, "0.5", 1},
                      KeyCase{"PlusFromFourAndAHalf", "4.5", true, "5", 10}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The wheel's finer zoom ----------------------------------------------

TEST(WheelZoom, ScalesTheUnitForTheSessionWithinTheStepLimits)
{
    SettingsModel m;
    // zoomBy returns whether the shown unit changed; gridStep() is the zoomed number, separate
    // from the GridStep text.
    EXPECT_TRUE(m.zoomBy(1.1));
    EXPECT_DOUBLE_EQ(m.settings().gridStep(), 1.1);
    // The boxes, and so the file, keep the step the user chose.
    EXPECT_EQ(m.settings().GridStep, "1");
    EXPECT_EQ(m.stepPosition(Box::Grid), 2);
    // Equal file texts show that zooming alone writes nothing new into the settings file.
    EXPECT_EQ(settingsFileText(m.settings()), settingsFileText(ViewSettings{}));

    // Zooming stops at 5 cm and at 0.5 cm, as the keys do.
    for (int i = 0; i < 40; ++i) m.zoomBy(1.1);
    // Forty steps of 1.1 from 1.1 pass 5 long before the end, so the unit sits at the clamp and
    // the next zoom reports false.
    EXPECT_DOUBLE_EQ(m.settings().gridStep(), 5);
    EXPECT_FALSE(m.zoomBy(1.1));
    // Sixty steps of 1/1.1 from 5 pass 0.5, so the lower clamp is reached; from there only a
    // zoom-in can change anything.
    for (int i = 0; i < 60; ++i) m.zoomBy(1 / 1.1);
    EXPECT_DOUBLE_EQ(m.settings().gridStep(), 0.5);
    EXPECT_FALSE(m.zoomBy(0.9));
    EXPECT_TRUE(m.zoomBy(1.1));
}

// Covers a key press right after a wheel zoom, so the press starts from the zoomed unit instead of
// the box text.
struct ZoomThenKeyCase {
    const char* name;
    std::string step;
    double zoom;
    bool up;
    std::string after;
};

class WheelThenKey : public ::testing::TestWithParam<ZoomThenKeyCase> {};

// After the wheel, "+" and "-" start from the unit shown and land on the
// nearest half-centimetre step, so "+" never zooms out and "-" never in.
TEST_P(WheelThenKey, StepsFromTheUnitShown)
{
    const ZoomThenKeyCase& c = GetParam();
    SettingsModel m;
    m.setStepText(Box::Grid, c.step);
    // ASSERT stops the case if the zoom could not move, since the key step would then start from
    // the box text.
    ASSERT_TRUE(m.zoomBy(c.zoom));
    const double shown = m.settings().gridStep();
    c.up ? m.stepUp() : m.stepDown();
    EXPECT_EQ(m.settings().GridStep, c.after);
    EXPECT_EQ(m.settings().XyStep, c.after);
    // A key press ends the session scale, so ZoomScale returns to 1 and the texts alone decide the
    // unit again.
    EXPECT_EQ(m.settings().ZoomScale, 1);
    // For example, "1.5" gives position 3, the same doubling as the boxes use.
    EXPECT_EQ(m.stepPosition(Box::Grid), static_cast<int>(2 * std::stod(c.after)));
    // Rounding to a half step could undo the key's direction; 1.05 plus 0.5 is 1.55, which rounds
    // to 1.5, still above the 1.05 shown.
    if (c.up) EXPECT_GE(m.settings().gridStep(), shown);
    else EXPECT_LE(m.settings().gridStep(), shown);
}

// Step "1" zoomed by 1.2 shows 1.2; "+" gives 1.7, which lands on 1.5, and "-" gives 0.7, which
// lands on 0.5. Step "0.5" zoomed by 1.5 shows 0.75; "-" gives 0.25, which clamps to 0.5.
INSTANTIATE_TEST_SUITE_P(
    Keys, WheelThenKey,
    ::testing::Values(ZoomThenKeyCase{"PlusFromOnePointTwo", "1", 1.2, true, "1.5"},
                      ZoomThenKeyCase{"MinusFromOnePointTwo", "1", 1.2, false, "0.5"},
                      // 1.05 + 0.5 = 1.55 rounds back to the box's own 1.5.
                      ZoomThenKeyCase{"PlusBackToTheBoxStep", "1.5", 0.7, true, "1.5"},
                      ZoomThenKeyCase{"PlusNearTheTop", "5", 0.9, true, "5"},
                      ZoomThenKeyCase{"MinusNearTheBottom", "0.5", 1.5, false, "0.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WheelZoom, ANewStepOrTheDefaultsEndTheScaling)
{
    SettingsModel m;
    m.zoomBy(1.3);
    // Setting the same text is not a change, so the zoom factor 1.3 survives.
    m.setStepText(Box::Xy, "1");  // the same text: nothing changes
    EXPECT_DOUBLE_EQ(m.settings().gridStep(), 1.3);
    m.setStepText(Box::Xy, "2");  // copied into the grid box
    // An exact 2, not 2 times 1.3, shows that the new step text ended the scaling.
    EXPECT_EQ(m.settings().gridStep(), 2);
    m.zoomBy(1.3);
    m.restoreDefaults();
    EXPECT_EQ(m.settings(), ViewSettings{});
}

// ---- Width boxes --------------------------------------------------------

struct WidthCase {
    const char* name;
    // WidthState pairs a box's text with its scroll position.
    WidthState before;
    std::string typed;
    WidthState after;
};

class WidthRule : public ::testing::TestWithParam<WidthCase> {};

// widthAfterText is a pure function of the old state and the typed text; the next test checks that
// the model applies the same rule.
TEST_P(WidthRule, PureRule)
{
    const WidthCase& c = GetParam();
    EXPECT_EQ(widthAfterText(c.before, c.typed), c.after);
}

TEST_P(WidthRule, ModelAppliesItToEachBoxAlone)
{
    const WidthCase& c = GetParam();
    for (Box box : {Box::Xy, Box::Grid}) {
        SettingsModel m;
        // The position is set before the text. Typed first, "2.4" would round to 2, which differs
        // from position 1, so it would be rewritten to "2" and the seed would be lost.
        m.setWidthPosition(box, c.before.position);
        m.setWidthText(box, c.before.text);
        ASSERT_EQ(m.widthText(box), c.before.text);
        m.setWidthText(box, c.typed);
        EXPECT_EQ(m.widthText(box), c.after.text);
        EXPECT_EQ(m.widthPosition(box), c.after.position);
        const Box otherBox = box == Box::Xy ? Box::Grid : Box::Xy;
        // Widths are not chained: the other box keeps its default "1" at position 1.
        EXPECT_EQ(m.widthText(otherBox), "1");
        EXPECT_EQ(m.widthPosition(otherBox), 1);
    }
}

// Widths round half to even, so 2.5 gives 2 and 3.5 gives 4. They clamp to 1 to 5, and unreadable
// text becomes 1. A fraction whose rounded value is the current position keeps its text, as with
// "2.4" at position 2.
INSTANTIATE_TEST_SUITE_P(
    Typed, WidthRule,
    ::testing::Values(WidthCase{"HalfDownToEven", {"1", 1}, "2.5", {"2", 2}},
                      WidthCase{"HalfUpToEven", {"1", 1}, "3.5", {"4", 4}},
                      WidthCase{"FractionAtSamePositionStays", {"1", 1}, "1.2", {"1.2", 1}},
                      WidthCase{"FractionRoundsToNewPosition", {"1", 1}, "2.4", {"2", 2}},
                      WidthCase{"FractionAtItsPositionStays", {"2", 2}, "2.4", {"2.4", 2}},
                      WidthCase{"EmptyBecomesOne", {"3", 3}, "", {"1", 1}},
                      WidthCase{"LetterBecomesOne", {"1", 1}, "x", {"1", 1}},
                      WidthCase{"ZeroBecomesOne", {"2", 2}, "0", {"1", 1}},
                      WidthCase{"NineBecomesFive", {"1", 1}, "9", {"5", 5}},
                      WidthCase{"HugeExponentBecomesFive", {"1", 1}, "1e999", {"5", 5}},
                      WidthCase{"SameTextChangesNothing", {"1.4", 1}, "1.4", {"1.4", 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WidthRule, ScrollBarWritesItsPosition)
{
    // A moved bar writes its position as text. Position 1, where "1.2" already sits, keeps the
    // fraction, while 0 and 7 clamp to 1 and 5.
    EXPECT_EQ(widthAfterPosition({"1", 1}, 4), (WidthState{"4", 4}));
    EXPECT_EQ(widthAfterPosition({"1.2", 1}, 1), (WidthState{"1.2", 1}));
    EXPECT_EQ(widthAfterPosition({"1", 1}, 0), (WidthState{"1", 1}));
    EXPECT_EQ(widthAfterPosition({"1", 1}, 7), (WidthState{"5", 5}));
}

TEST(WidthRule, DrawingWidthIsTheRoundedValue)
{
    SettingsModel m;
    m.setWidthPosition(Box::Xy, 2);
    m.setWidthText(Box::Xy, "2.4");
    EXPECT_EQ(m.settings().xyPenWidth(), 2);
    // 4.5 rounds to position 4, a move from 1, so the text itself is also rewritten to "4".
    m.setWidthText(Box::Grid, "4.5");  // rounds to the even 4
    EXPECT_EQ(m.settings().gridPenWidth(), 4);
    EXPECT_EQ(m.settings().GridWidth, "4");
}

// ---- Check boxes ----------------------------------------------------------

TEST(CheckBoxes, HidingAxesClearsAndDisablesTickNumbers)
{
    SettingsModel m;
    // Hiding the axes forces ShowNumber to 0 and disables it. While disabled, setShowNumber is
    // ignored, and showing the axes again does not restore the numbers.
    m.setXyVisible(false);
    EXPECT_EQ(m.settings().XyVisible, 0);
    EXPECT_EQ(m.settings().ShowNumber, 0);
    EXPECT_FALSE(m.showNumberEnabled());

    m.setShowNumber(true);  // not while the axes are off
    EXPECT_EQ(m.settings().ShowNumber, 0);

    m.setXyVisible(true);
    EXPECT_TRUE(m.showNumberEnabled());
    EXPECT_EQ(m.settings().ShowNumber, 0) << "turning the axes on leaves the tick numbers off";
    m.setShowNumber(true);
    EXPECT_EQ(m.settings().ShowNumber, 1);
}

TEST(CheckBoxes, HidingLegendDisablesTransparencyWithoutChangingIt)
{
    // Run with both values to show that hiding the legend only disables transparency and never
    // clears or sets it.
    for (bool transparent : {true, false}) {
        SettingsModel m;
        m.setLabelTransparent(transparent);
        m.setShowFunc(false);
        EXPECT_EQ(m.settings().ShowFunc, 0);
        EXPECT_FALSE(m.labelTransparentEnabled());
        EXPECT_EQ(m.settings().LabelTransparent, transparent ? 1 : 0);
        m.setShowFunc(true);
        EXPECT_TRUE(m.labelTransparentEnabled());
        EXPECT_EQ(m.settings().LabelTransparent, transparent ? 1 : 0);
    }
}

TEST(CheckBoxes, GridFlagStandsAlone)
{
    // The grid flag affects neither dependent box.
    SettingsModel m;
    m.setGridVisible(false);
    EXPECT_EQ(m.settings().GridVisible, 0);
    EXPECT_TRUE(m.showNumberEnabled());
    EXPECT_TRUE(m.labelTransparentEnabled());
}

// ---- Defaults -------------------------------------------------------------

TEST(Defaults, StartAndRestore)
{
    SettingsModel m;
    const ViewSettings d;
    EXPECT_EQ(m.settings(), d);
    EXPECT_EQ(d.GridColor, 16744448u);
    EXPECT_EQ(d.BackColor, 16777215u);
    // Step positions 2 and width positions 1 correspond to the default texts "1".
    EXPECT_EQ(m.stepPosition(Box::Xy), 2);
    EXPECT_EQ(m.stepPosition(Box::Grid), 2);
    EXPECT_EQ(m.widthPosition(Box::Xy), 1);
    EXPECT_EQ(m.widthPosition(Box::Grid), 1);

    m.setXyVisible(false);
    m.setShowFunc(false);
    m.setLabelTransparent(false);
    m.setGridVisible(false);
    m.setXyColor(rgb(1, 2, 3));
    m.setGridColor(rgb(4, 5, 6));
    m.setBackColor(rgb(7, 8, 9));
    m.setStepText(Box::Xy, "3.5");
    m.setWidthText(Box::Xy, "4");
    m.setWidthText(Box::Grid, "1.4");
    ASSERT_NE(m.settings(), d);

    m.restoreDefaults();
    EXPECT_EQ(m.settings(), d);
    EXPECT_TRUE(m.showNumberEnabled());
    EXPECT_TRUE(m.labelTransparentEnabled());
    EXPECT_EQ(m.stepPosition(Box::Xy), 2);
    EXPECT_EQ(m.stepPosition(Box::Grid), 2);
    EXPECT_EQ(m.widthPosition(Box::Xy), 1);
    EXPECT_EQ(m.widthPosition(Box::Grid), 1);
}

TEST(Defaults, RestoreFromTypedFractionAtDefaultPosition)
{
    // "1.2" sits at the default position 2; restoring must still write "1".
    SettingsModel m;
    m.setStepText(Box::Grid, "1.2");
    m.setWidthText(Box::Xy, "1.4");
    m.restoreDefaults();
    EXPECT_EQ(m.settings(), ViewSettings{});
}

// ---- Listeners --------------------------------------------------------------

// One action on a model that starts on the defaults, and how many times the
// listeners hear of it: once for a change, however long its chain of rules,
// and never for an action that leaves everything as it was.
struct HeardCase {
    const char* name;
    // Runs against a model on the defaults; the expected count is checked after it returns.
    void (*action)(SettingsModel&);
    int heard;
};

class Heard : public ::testing::TestWithParam<HeardCase> {};

TEST_P(Heard, OncePerFinishedChangeNeverForNothing)
{
    SettingsModel m;
    int heard = 0;
    ViewSettings seen;
    // Copying the settings inside the listener records what was visible at notification time, to
    // prove it came after the whole chain.
    m.subscribe([&] {
        ++heard;
        seen = m.settings();  // the listener reads the finished settings
    });
    GetParam().action(m);
    EXPECT_EQ(heard, GetParam().heard);
    if (heard > 0) {
        EXPECT_EQ(seen, m.settings()) << "heard before the chain had ended";
    }
}

// "WidthTextClampedToItsOwn" types "0", which finishes as "1", the default already held, so
// nothing is heard.
INSTANTIATE_TEST_SUITE_P(
    Actions, Heard,
    ::testing::Values(
        // The chain sets both boxes and both scroll bars: one change.
        HeardCase{"StepTextChain", [](SettingsModel& m) { m.setStepText(Box::Xy, "1.3"); }, 1},
        HeardCase{"StepTextClamped", [](SettingsModel& m) { m.setStepText(Box::Grid, "9"); }, 1},
        HeardCase{"StepTextSame", [](SettingsModel& m) { m.setStepText(Box::Grid, "1"); }, 0},
        // " 1 " is finished as "1": nothing changes.
        HeardCase{"StepTextSameNumber", [](SettingsModel& m) { m.setStepText(Box::Xy, " 1 "); }, 0},
        HeardCase{"StepPosition", [](SettingsModel& m) { m.setStepPosition(Box::Grid, 5); }, 1},
        HeardCase{"StepPositionSame", [](SettingsModel& m) { m.setStepPosition(Box::Xy, 2); }, 0},
        HeardCase{"StepUp", [](SettingsModel& m) { m.stepUp(); }, 1},
        HeardCase{"StepDownAtTheLimit",
                  [](SettingsModel& m) {
                      // Setting "0.5" is the one change heard; stepDown at the lower clamp adds
                      // none.
                      m.setStepText(Box::Grid, "0.5");
                      m.stepDown();
                  },
                  1},
        HeardCase{"StepUpAtTheLimit",
                  [](SettingsModel& m) {
                      // Setting "5" is the change heard; stepUp at the upper clamp adds none.
                      m.setStepText(Box::Grid, "5");
                      m.stepUp();
                  },
                  1},
        HeardCase{"WheelZoom", [](SettingsModel& m) { m.zoomBy(1.1); }, 1},
        HeardCase{"WheelZoomAtTheLimit",
                  [](SettingsModel& m) {
                      // At 5 the zoom cannot move, so only setting the text is heard.
                      m.setStepText(Box::Grid, "5");
                      m.zoomBy(1.1);
                  },
                  1},
        HeardCase{"OriginShift", [](SettingsModel& m) { m.setOriginShift(100, -50); }, 1},
        HeardCase{"OriginShiftSame", [](SettingsModel& m) { m.setOriginShift(0, 0); }, 0},
        HeardCase{"WidthText", [](SettingsModel& m) { m.setWidthText(Box::Xy, "3"); }, 1},
        HeardCase{"WidthTextClampedToItsOwn", [](SettingsModel& m) { m.setWidthText(Box::Grid, "0"); }, 0},
        HeardCase{"WidthPosition", [](SettingsModel& m) { m.setWidthPosition(Box::Grid, 4); }, 1},
        // Hiding the axes also clears and disables the tick numbers.
        HeardCase{"AxesOff", [](SettingsModel& m) { m.setXyVisible(false); }, 1},
        HeardCase{"AxesOnAlready", [](SettingsModel& m) { m.setXyVisible(true); }, 0},
        HeardCase{"NumbersRefusedWithoutAxes",
                  [](SettingsModel& m) {
                      // Only hiding the axes is heard; the refused setShowNumber adds nothing.
                      m.setXyVisible(false);
                      m.setShowNumber(true);
                  },
                  1},
        HeardCase{"GridOff", [](SettingsModel& m) { m.setGridVisible(false); }, 1},
        HeardCase{"LegendOff", [](SettingsModel& m) { m.setShowFunc(false); }, 1},
        HeardCase{"TransparencyOff", [](SettingsModel& m) { m.setLabelTransparent(false); }, 1},
        HeardCase{"TransparencySame", [](SettingsModel& m) { m.setLabelTransparent(true); }, 0},
        HeardCase{"Colour", [](SettingsModel& m) { m.setBackColor(rgb(1, 2, 3)); }, 1},
        HeardCase{"ColourSame", [](SettingsModel& m) { m.setGridColor(ViewSettings{}.GridColor); }, 0},
        HeardCase{"DefaultsOnDefaults", [](SettingsModel& m) { m.restoreDefaults(); }, 0},
        HeardCase{"PiUnitsOn", [](SettingsModel& m) { m.setXPiUnits(true); }, 1},
        HeardCase{"PiUnitsOffAlready", [](SettingsModel& m) { m.setXPiUnits(false); }, 0},
        // "预设" restores the settings file's values; the π option is none.
        HeardCase{"DefaultsKeepPiUnits",
                  [](SettingsModel& m) {
                      // Turning the π units on is the one change; restoreDefaults leaves XPiUnits
                      // at 1, so by itself it adds nothing.
                      m.setXPiUnits(true);
                      m.restoreDefaults();
                      EXPECT_EQ(m.settings().XPiUnits, 1);
                  },
                  1},
        HeardCase{"DefaultsAfterChanges",
                  [](SettingsModel& m) {
                      // The three calls inside change() are heard once, and restoreDefaults after
                      // them is a second change.
                      m.change([&] {
                          m.setXyColor(rgb(9, 9, 9));
                          m.setStepText(Box::Xy, "4");
                          m.zoomBy(0.5);
                      });
                      m.restoreDefaults();
                  },
                  2},
        // Several changes as one: the unit and the shift of a wheel turn.
        HeardCase{"ChangeOfSeveral",
                  [](SettingsModel& m) {
                      m.change([&] {
                          m.zoomBy(1.1);
                          m.setOriginShift(10, 10);
                          m.setWidthText(Box::Xy, "2");
                      });
                  },
                  1},
        HeardCase{"ChangeThatEndsWhereItBegan",
                  [](SettingsModel& m) {
                      // change() compares the settings at its end with those at its start, so an
                      // edit that is undone inside it is never heard.
                      m.change([&] {
                          m.setOriginShift(10, 10);
                          m.setOriginShift(0, 0);
                      });
                  },
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Listeners, LoadingAFileIsOneChange)
{
    // A fixed name in the temp folder; the file is removed before the final load.
    const auto file = std::filesystem::temp_directory_path() / "zel_settings_model_listeners.ini";
    {
        std::ofstream out(file, std::ios::binary);
        // CRLF lines with quoted texts. The assertion below shows that the fourth line is read as
        // GridStep "2".
        out << "0\r\n255\r\n\"3\"\r\n\"2\"\r\n1\r\n0\r\n";
    }
    SettingsModel m;
    int heard = 0;
    m.subscribe([&] { ++heard; });
    loadSettings(m, file);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(m.settings().GridStep, "2");
    // Loading identical contents finds nothing changed, so nothing is heard.
    loadSettings(m, file);  // the same file again: nothing new
    EXPECT_EQ(heard, 1);
    std::filesystem::remove(file);
    // A missing file loads the defaults, a change from the loaded values.
    loadSettings(m, file);  // missing: the defaults
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(m.settings(), ViewSettings{});
}

TEST(Listeners, EveryListenerInTheOrderTheySubscribed)
{
    SettingsModel m;
    std::string order;
    // Both listeners are called on one change, in the order they subscribed.
    m.subscribe([&] { order += 'a'; });
    m.subscribe([&] { order += 'b'; });
    m.stepUp();
    EXPECT_EQ(order, "ab");
}

// The settings dialog's drafts: in effect at once, heard of only when
// committed, or covered by the next change the listeners hear of.
TEST(Listeners, DraftsAreHeardWhenCommitted)
{
    SettingsModel m;
    int heard = 0;
    m.subscribe([&] { ++heard; });

    // Drafted edits apply to the settings at once but are not announced.
    m.draft([&] { m.setGridColor(rgb(1, 1, 1)); });
    m.draft([&] { m.setStepText(Box::Xy, "2"); });
    EXPECT_EQ(m.settings().GridColor, rgb(1, 1, 1)) << "in effect at once";
    EXPECT_EQ(m.settings().GridStep, "2");
    EXPECT_EQ(heard, 0);
    m.commitDraft();
    EXPECT_EQ(heard, 1);
    // A commit with nothing pending since the last one is silent.
    m.commitDraft();  // nothing drafted since
    EXPECT_EQ(heard, 1);

    // The draft leaves the step as it already was, so committing it announces nothing.
    m.draft([&] { m.setStepText(Box::Grid, "2"); });  // no change
    m.commitDraft();
    EXPECT_EQ(heard, 1);

    // A draft left uncommitted is covered by the next change heard of.
    m.draft([&] { m.setBackColor(rgb(2, 2, 2)); });
    // The step change is heard once, and that notification also covers the pending background
    // colour, so the later commit is silent.
    m.stepUp();
    EXPECT_EQ(heard, 2);
    m.commitDraft();
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace zel
