/*
 * Checks RecordingSurface, which keeps each drawing call as an op in its public ops list and lets
 * tests read it back through lines(), texts() and the current pen, font and text state. Each test
 * sets state, draws, then compares the recorded ops and the current point. SurfaceStateGuard is
 * checked as a scope object: it puts back the state changed inside its scope, except the
 * background, and draws nothing when it does. replay() draws a recorded op list onto another
 * surface.
 */
#include "view/surface/recording_surface.h"

#include <gtest/gtest.h>

using namespace zel;

TEST(RecordingSurface, LinesMoveTheCurrentPointAndKeepTheirState)
{
    RecordingSurface s(1000, 800);
    s.setPenWidth(3);
    // The red colour reads back as 255 in lines[0].color, so red sits in the low byte of the
    // packed value.
    s.line(10, 20, 30, 40, rgb(255, 0, 0));
    s.setPenWidth(0);  // a pen is at least one pixel wide
    // lineTo starts from the end of the previous line, (30, 40), which is why lines[1].x1 and y1
    // hold those numbers.
    s.lineTo(50, 60.5, rgb(0, 0, 255));
    // moveTo records no line: three lines come from line plus two lineTo calls.
    s.moveTo(5, 5);
    s.lineTo(6, 7, 0);

    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].penWidth, 3);
    EXPECT_EQ(lines[0].color, 255u);
    EXPECT_EQ(lines[1].x1, 30);
    EXPECT_EQ(lines[1].y1, 40);
    EXPECT_EQ(lines[1].y2, 60.5);
    EXPECT_EQ(lines[1].penWidth, 1);
    EXPECT_EQ(lines[2].x1, 5);
    EXPECT_EQ(s.currentPoint(), (SurfacePoint{6, 7}));
}

TEST(RecordingSurface, TextMovesToTheNextLineAndRecordsItsStyle)
{
    RecordingSurface s(1000, 800);
    s.moveTo(100, 200);
    s.setFontSize(14);
    s.setBold(true);
    s.setTransparentText(false);
    s.setTextColor(rgb(1, 2, 3));
    s.writeText("y=x^2");
    // After writeText the current point goes back to x 0 and down by font size times 25: 200 + 14
    // * 25 = 550.
    EXPECT_EQ(s.currentPoint(), (SurfacePoint{0, 200 + 14 * 25.0}));
    const auto t = s.texts().at(0);
    EXPECT_EQ(t.x1, 100);
    EXPECT_EQ(t.text, "y=x^2");
    EXPECT_TRUE(t.bold);
    EXPECT_FALSE(t.transparentText);
    EXPECT_EQ(t.color, rgb(1, 2, 3));
    // Two CJK characters measure the same as two ASCII letters, so the width does not follow the
    // UTF-8 byte count (6 bytes against 2).
    EXPECT_EQ(s.textWidth("角度"), s.textWidth("ab"));
}

TEST(RecordingSurface, SettingTheBackgroundClears)
{
    RecordingSurface s(100, 100);
    s.setBackColor(rgb(9, 9, 9));
    // Changing the background records a single Fill op, so it also clears the picture.
    ASSERT_EQ(s.ops.size(), 1u);
    EXPECT_EQ(s.ops[0].kind, SurfaceOp::Kind::Fill);
    EXPECT_EQ(s.ops[0].color, rgb(9, 9, 9));
}

TEST(SurfaceStateGuard, PutsBackWhatTheScopeChangedButNotTheBackground)
{
    RecordingSurface s(1000, 800);
    s.setPenWidth(2);
    s.setTextColor(rgb(9, 9, 9));
    s.setFontSize(11);
    s.moveTo(7, 8);
    const SurfaceState before = s.state();
    {
        SurfaceStateGuard guard(s);
        s.setPenWidth(5);
        s.setTextColor(rgb(200, 0, 0));
        s.setFontSize(30);
        s.setBold(true);
        s.setTransparentText(false);
        s.line(1, 2, 300, 400, 0);
        s.setBackColor(rgb(1, 2, 3));
        {
            // The inner guard restores to the outer scope's state, pen 5 and the point (300, 400)
            // left by the line, not to the snapshot taken before the outer guard.
            SurfaceStateGuard inner(s);
            s.setPenWidth(1);
            s.writeText("inner");
        }
        EXPECT_EQ(s.penWidth(), 5);
        EXPECT_EQ(s.currentPoint(), (SurfacePoint{300, 400}));
    }
    EXPECT_EQ(s.penWidth(), before.penWidth);
    EXPECT_EQ(s.textColor(), before.textColor);
    EXPECT_EQ(s.fontSize(), before.fontSize);
    EXPECT_EQ(s.bold(), before.bold);
    EXPECT_EQ(s.transparentText(), before.transparentText);
    EXPECT_EQ(s.currentPoint(), before.current);
    EXPECT_EQ(s.backColor(), rgb(1, 2, 3)) << "the background is the picture's, not the routine's";
    // The three ops are the line, the background fill and the inner text.
    EXPECT_EQ(s.ops.size(), 3u) << "restoring draws nothing";
}

TEST(RecordingSurface, PolygonsAreRecordedAndReplayed)
{
    using namespace zel;
    RecordingSurface s(1000, 1000);
    s.moveTo(5, 6);
    s.fillPolygon({{0, 0}, {300, 0}, {0, 300}}, rgb(1, 2, 3), 1.5);  // opacity clamped to 1
    s.fillPolygon({{0, 0}, {300, 0}}, rgb(1, 2, 3), 0.5);             // two corners: nothing
    ASSERT_EQ(s.ops.size(), 1u);
    EXPECT_EQ(s.ops[0].kind, SurfaceOp::Kind::Polygon);
    EXPECT_EQ(s.ops[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(s.ops[0].opacity, 1.0);
    // Filling a polygon leaves the current point where moveTo put it.
    EXPECT_EQ(s.currentPoint(), (SurfacePoint{5, 6}));
    RecordingSurface target(1000, 1000);
    // Replay draws each op on target, which records it again with the same points and colour.
    replay(s.ops, target);
    ASSERT_EQ(target.ops.size(), 1u);
    EXPECT_EQ(target.ops[0].points, s.ops[0].points);
    EXPECT_EQ(target.ops[0].color, rgb(1, 2, 3));
}
