/*
 * Tests ColorBox, a swatch widget that asks an injected dialogs object for a colour.
 * ScriptedDialogs logs in colorsOpenedOn the colour each picker opened on and answers with the
 * next colour queued in colors, an empty queue counting as a cancel. A pick sets the colour and
 * emits colorChanged only when the answer differs from the colour held; setColor emits nothing.
 * The picker opens on a left click or Space, and the painted swatch must match the stored colour.
 */
#include "widgets/color_box.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "scripted_dialogs.h"

namespace zel {
namespace {

using testing::ScriptedDialogs;

TEST(ColorBox, PickerOpensOnTheBoxOwnColourAndPickChangesIt)
{
    ScriptedDialogs dialogs;
    ColorBox box(dialogs);
    box.setColor(rgb(0, 128, 255));
    // The spy is made after setColor, so it counts only what the pick emits.
    QSignalSpy changed(&box, &ColorBox::colorChanged);

    // The queued answer for the next picker that opens.
    dialogs.colors.push_back(rgb(10, 20, 30));
    QTest::mouseClick(&box, Qt::LeftButton);

    ASSERT_EQ(dialogs.colorsOpenedOn.size(), 1u);
    EXPECT_EQ(dialogs.colorsOpenedOn[0], rgb(0, 128, 255));
    EXPECT_EQ(box.color(), rgb(10, 20, 30));
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the new colour as its Rgb argument.
    EXPECT_EQ(changed[0][0].value<Rgb>(), rgb(10, 20, 30));
}

TEST(ColorBox, CancelLeavesTheColourAndSaysNothing)
{
    ScriptedDialogs dialogs;
    ColorBox box(dialogs);
    box.setColor(rgb(255, 255, 255));
    QSignalSpy changed(&box, &ColorBox::colorChanged);

    QTest::mouseClick(&box, Qt::LeftButton);  // the empty queue cancels

    EXPECT_EQ(dialogs.colorsOpenedOn.size(), 1u);
    EXPECT_EQ(box.color(), rgb(255, 255, 255));
    EXPECT_EQ(changed.count(), 0);
}

// Two boxes sharing one picker: neither sees the other's last pick.
TEST(ColorBox, BoxesSharingAPickerOpenOnTheirOwnColours)
{
    ScriptedDialogs dialogs;
    ColorBox a(dialogs);
    ColorBox b(dialogs);
    a.setColor(rgb(1, 1, 1));
    b.setColor(rgb(2, 2, 2));

    dialogs.colors.push_back(rgb(9, 9, 9));
    a.pick();
    // a took the only queued colour, so b's picker finds the queue empty and cancels.
    b.pick();  // cancelled

    ASSERT_EQ(dialogs.colorsOpenedOn.size(), 2u);
    // b's picker opens on b's own colour, not on the 9,9,9 that a has just picked.
    EXPECT_EQ(dialogs.colorsOpenedOn[1], rgb(2, 2, 2));
    EXPECT_EQ(a.color(), rgb(9, 9, 9));
    EXPECT_EQ(b.color(), rgb(2, 2, 2));
}

TEST(ColorBox, SameColourPickedIsNoChange)
{
    ScriptedDialogs dialogs;
    ColorBox box(dialogs);
    box.setColor(rgb(5, 6, 7));
    QSignalSpy changed(&box, &ColorBox::colorChanged);
    dialogs.colors.push_back(rgb(5, 6, 7));
    // The answer equals the colour already held, so no signal goes out.
    box.pick();
    EXPECT_EQ(changed.count(), 0);
}

TEST(ColorBox, OnlyTheLeftButtonAndSpaceOpenThePicker)
{
    ScriptedDialogs dialogs;
    ColorBox box(dialogs);
    QTest::mouseClick(&box, Qt::RightButton);
    EXPECT_TRUE(dialogs.colorsOpenedOn.empty());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(dialogs.colorsOpenedOn.size(), 1u);
    // Return opens nothing: the count stays at the one picker Space opened.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(dialogs.colorsOpenedOn.size(), 1u);
}

TEST(ColorBox, SetColorEmitsNothing)
{
    ScriptedDialogs dialogs;
    ColorBox box(dialogs);
    QSignalSpy changed(&box, &ColorBox::colorChanged);
    box.setColor(rgb(1, 2, 3));
    EXPECT_EQ(box.color(), rgb(1, 2, 3));
    EXPECT_EQ(changed.count(), 0);
}

// The swatch shows the stored colour with red in the low byte: a colour
// whose components all differ shows a swap of any two.
class ColorBoxSwatch : public ::testing::TestWithParam<Rgb> {};

TEST_P(ColorBoxSwatch, PaintsTheBoxColour)
{
    ScriptedDialogs dialogs;
    ColorBox box(dialogs);
    box.resize(40, 20);
    box.setColor(GetParam());
    const QImage shown = box.grab().toImage();
    // The centre pixel of the rendered widget is read back as the swatch colour.
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_EQ(rgb(centre.red(), centre.green(), centre.blue()), GetParam());
}

// Black has equal components, so it checks only that the swatch shows the colour, not the byte
// order.
INSTANTIATE_TEST_SUITE_P(Colours, ColorBoxSwatch,
                         ::testing::Values(rgb(200, 30, 90), rgb(0, 128, 255), rgb(255, 0, 0), rgb(0, 0, 0)));

}  // namespace
}  // namespace zel
