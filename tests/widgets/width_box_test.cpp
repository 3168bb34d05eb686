/*
 * These tests cover WidthBox, which pairs a select-all line edit with a spin bar whose positions
 * run from 1 to 5. Typed text becomes a width only when editing finishes or commit() is called:
 * halves round to even, values are clamped to 1..5 and unreadable text falls back to 1. The bar's
 * position follows the width, and a bar step writes its position back as the text. setState shows
 * a text and position as given, setText applies the rule, and widthEdited fires once for each
 * finished user edit.
 */
#include "widgets/width_box.h"

#include <QLabel>
#include <QSignalSpy>
#include <memory>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/dialog_parts.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/spin_bar.h"

namespace zel {
namespace {

// Replaces the whole text as one edit of the user (a paste over the
// selection), then leaves the box.
void typeOver(WidthBox& box, const QString& text)
{
    // Selecting first makes the insert replace the whole text as one edit. Emitting
    // editingFinished by hand stands in for leaving the box, which is when the rule runs.
    box.lineEdit()->selectAll();
    box.lineEdit()->insert(text);
    emit box.lineEdit()->editingFinished();
}

// Each case holds a suffix for the test name, the starting text, the typed text, the expected
// finished text and the expected position of both the box and its bar.
struct TypedCase {
    const char* name;
    const char* before;
    const char* typed;
    const char* text;
    int position;
};

class WidthBoxTyping : public ::testing::TestWithParam<TypedCase> {};

TEST_P(WidthBoxTyping, AppliesTheWidthRule)
{
    const TypedCase& c = GetParam();
    WidthBox box;
    box.setText(c.before);
    QSignalSpy edited(&box, &WidthBox::widthEdited);
    typeOver(box, c.typed);
    // The signal counts even when the position stays put, as in FractionAtSamePosition, where 1
    // goes to "1.2" at position 1.
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(box.text(), c.text);
    EXPECT_EQ(box.lineEdit()->text(), c.text);
    EXPECT_EQ(box.position(), c.position);
    EXPECT_EQ(box.spinBar()->position(), c.position);
}

// In these cases "2.5" rounds down to 2 and "3.5" up to 4, "7" is clamped to 5, empty text and "a"
// become 1, and "2px" and "3\",0" keep their leading number.
INSTANTIATE_TEST_SUITE_P(Typed, WidthBoxTyping,
                         ::testing::Values(TypedCase{"HalfToEvenDown", "1", "2.5", "2", 2},
                                           TypedCase{"HalfToEvenUp", "1", "3.5", "4", 4},
                                           TypedCase{"FractionAtSamePosition", "1", "1.2", "1.2", 1},
                                           TypedCase{"Empty", "3", "", "1", 1},
                                           TypedCase{"Letter", "2", "a", "1", 1},
                                           TypedCase{"Seven", "1", "7", "5", 5},
                                           TypedCase{"NumberWithUnitBecomesTheNumber", "1", "2px", "2", 2},
                                           TypedCase{"QuoteBecomesANumber", "1", "3\",0", "3", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The label's text names the edit that takes the focus, where a screen
// reader and a GUI robot look for it.
TEST(WidthBox, ItsLabelNamesTheEditThatTakesTheFocus)
{
    WidthBox box;
    // The label is declared after the box, so it is destroyed before the box it names.
    std::unique_ptr<QLabel> label(labelFor(QStringLiteral("线条宽度"), &box));
    EXPECT_EQ(box.focusProxy()->accessibleName(), QStringLiteral("线条宽度"));
    EXPECT_EQ(box.accessibleName(), QStringLiteral("线条宽度"));
}

TEST(WidthBox, StartsAtOne)
{
    WidthBox box;
    EXPECT_EQ(box.text(), "1");
    EXPECT_EQ(box.width(), 1);
    EXPECT_EQ(box.spinBar()->position(), 1);
    EXPECT_EQ(box.spinBar()->minimumPosition(), 1);
    // This range of 1 to 5 is the clamp seen in the Seven case.
    EXPECT_EQ(box.spinBar()->maximumPosition(), 5);
}

// The rule waits for the finished text: nothing is rewritten under the
// cursor while the user types "0.8" or "30".
TEST(WidthBox, KeystrokesWaitUntilTheTextIsFinished)
{
    WidthBox box;
    QSignalSpy edited(&box, &WidthBox::widthEdited);
    box.show();
    box.lineEdit()->setFocus();
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), "30");
    EXPECT_EQ(box.lineEdit()->text(), "30");
    EXPECT_EQ(box.text(), "1") << "the finished text is still the old one";
    EXPECT_EQ(edited.count(), 0);
    // Return finishes the edit: "30" is clamped to 5, and the first signal fires.
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.lineEdit()->text(), "5");
    EXPECT_EQ(box.width(), 5);
    EXPECT_EQ(edited.count(), 1);

    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), "2.5");
    EXPECT_EQ(box.lineEdit()->text(), "2.5");
    // commit() applies the pending "2.5", which rounds to even as 2. A second call finds nothing
    // pending.
    box.commit();  // the owner finishes it (its OK button)
    EXPECT_EQ(box.lineEdit()->text(), "2");
    EXPECT_EQ(edited.count(), 2);
    box.commit();
    EXPECT_EQ(edited.count(), 2) << "nothing pending, nothing changes";
}

// A text typed and then stepped with the scroll bar: the step starts from the
// typed value, not from the old one.
TEST(WidthBox, ScrollBarStepsFromTheTypedText)
{
    WidthBox box;
    box.lineEdit()->selectAll();
    box.lineEdit()->insert("3");
    // aboutToStep makes the box take in the typed "3" first, so the bar steps from 3 to 4 rather
    // than from 1 to 2.
    emit box.spinBar()->aboutToStep();
    box.spinBar()->setPosition(box.spinBar()->position() + 1);
    EXPECT_EQ(box.text(), "4");
    EXPECT_EQ(box.lineEdit()->text(), "4");
}

TEST(WidthBox, ScrollBarWritesItsPosition)
{
    WidthBox box;
    QSignalSpy edited(&box, &WidthBox::widthEdited);
    box.spinBar()->setPosition(4);
    EXPECT_EQ(box.text(), "4");
    EXPECT_EQ(box.width(), 4);
    EXPECT_EQ(edited.count(), 1);
}

TEST(WidthBox, UpperArrowIncreases)
{
    WidthBox box;
    box.resize(80, 60);
    box.show();
    SpinBar* bar = box.spinBar();
    // The fixed height gives the vertical bar room for its arrows, so the style returns a valid
    // rectangle for the top one.
    bar->setFixedHeight(60);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    // The option copies the bar's state so the style computes the same arrow rectangle the bar
    // draws. SC_ScrollBarSubLine is the top arrow, and clicking it should raise the width from 1
    // to 2.
    const QRect up = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar);
    ASSERT_TRUE(up.isValid());
    QTest::mouseClick(bar, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(box.width(), 2);
    EXPECT_EQ(box.text(), "2");
}

TEST(WidthBox, SetStateShowsWithoutTheRuleAndSetTextWithIt)
{
    WidthBox box;
    QSignalSpy edited(&box, &WidthBox::widthEdited);
    // setState shows "2.4" at position 2 unchanged, while setText("9") goes through the rule and
    // is clamped to 5. Neither counts as a user edit.
    box.setState({"2.4", 2});
    EXPECT_EQ(box.text(), "2.4");
    EXPECT_EQ(box.spinBar()->position(), 2);
    box.setText("9");
    EXPECT_EQ(box.text(), "5");
    EXPECT_EQ(box.spinBar()->position(), 5);
    EXPECT_EQ(edited.count(), 0);
}

TEST(WidthBox, FocusSelectsTheWholeText)
{
    WidthBox box;
    box.setText("3");
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // The box hands its focus to the line edit, which then selects "3".
    box.setFocus();
    EXPECT_TRUE(box.lineEdit()->hasFocus());
    EXPECT_EQ(box.lineEdit()->selectedText(), "3");
}

}  // namespace
}  // namespace zel
