#include "view/surface/image_surface.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {
Rgb pixelAt(const ImageSurface& s, int x, int y)
{
    return fromQColor(s.image().pixelColor(x, y));
}
}  // namespace

TEST(ImageSurface, SizeIsTwipsOverFifteenTimesThePixelRatio)
{
    ImageSurface s(2.0);
    s.setSize(1500, 750);
    EXPECT_EQ(s.image().size(), QSize(200, 100));
    EXPECT_EQ(s.logicalImage().size(), QSize(100, 50));
}

TEST(ImageSurface, DrawsLinesWhereTheTwipsSay)
{
    ImageSurface s;
    s.setSize(1500, 1500);
    s.clear();
    s.setPenWidth(1);
    // A vertical line through the middle of pixel column 50.
    s.line(50.5 * 15, 0, 50.5 * 15, 1500, rgb(255, 0, 0));
    EXPECT_EQ(pixelAt(s, 50, 40), rgb(255, 0, 0));
    EXPECT_EQ(pixelAt(s, 60, 40), rgb(255, 255, 255));
}

TEST(ImageSurface, OpaqueTextHidesWhatLiesUnderItsBox)
{
    ImageSurface s;
    s.setSize(3000, 1500);
    s.setBackColor(rgb(255, 255, 255));
    s.setPenWidth(5);
    s.line(0, 60, 3000, 60, rgb(0, 0, 255));  // a thick line under the text
    s.setTransparentText(false);
    s.moveTo(0, 0);
    s.writeText("      ");  // blanks: only the box covers the line
    EXPECT_EQ(pixelAt(s, 2, 4), rgb(255, 255, 255));
    EXPECT_EQ(pixelAt(s, 190, 4), rgb(0, 0, 255));
    EXPECT_GT(s.lineHeight(), 0);
    EXPECT_NEAR(s.currentPoint().y, s.lineHeight(), 1e-9);
}

TEST(ImageSurface, ResizingKeepsThePicture)
{
    ImageSurface s;
    s.setSize(1500, 1500);
    s.setPenWidth(3);
    s.line(0, 300, 1500, 300, rgb(0, 255, 0));
    s.setSize(3000, 3000);
    EXPECT_EQ(pixelAt(s, 50, 20), rgb(0, 255, 0));
}

// Axis-parallel lines (grid, axes, ticks) are whole pixels without
// antialiasing: a one-pixel line between two pixel centres fills one column
// in full colour, never two half-coloured ones. Width w covers w pixels.
TEST(ImageSurface, AxisParallelLinesAreCrispWholePixels)
{
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        ImageSurface s(ratio);
        s.setSize(1500, 1500);
        s.clear();
        s.setPenWidth(1);
        s.line(12.2 * 15, 0, 12.2 * 15, 1500, rgb(0, 128, 255));  // vertical, at 12.2 px
        s.line(0, 30.8 * 15, 1500, 30.8 * 15, rgb(0, 128, 255));  // horizontal, at 30.8 px
        s.setPenWidth(3);
        s.line(70.2 * 15, 0, 70.2 * 15, 1500, rgb(255, 0, 0));  // covers 68.7 to 71.7
        const QImage image = s.logicalImage();
        const auto at = [&](int x, int y) { return fromQColor(image.pixelColor(x, y)); };
        EXPECT_EQ(at(12, 80), rgb(0, 128, 255));
        EXPECT_EQ(at(11, 80), rgb(255, 255, 255));
        EXPECT_EQ(at(13, 80), rgb(255, 255, 255));
        EXPECT_EQ(at(40, 30), rgb(0, 128, 255));
        EXPECT_EQ(at(40, 29), rgb(255, 255, 255));
        EXPECT_EQ(at(40, 31), rgb(255, 255, 255));
        for (int x : {69, 70, 71}) EXPECT_EQ(at(x, 80), rgb(255, 0, 0)) << x;
        EXPECT_EQ(at(68, 80), rgb(255, 255, 255));
        EXPECT_EQ(at(72, 80), rgb(255, 255, 255));
    }
}

// Whatever is drawn later lies on top, however the lines are written: the
// vertical axis over a horizontal grid line, a diagonal stroke over the axis.
TEST(ImageSurface, LaterDrawingsLieOnTop)
{
    ImageSurface s;
    s.setSize(1500, 1500);
    s.clear();
    s.setPenWidth(1);
    s.line(0, 40.5 * 15, 1500, 40.5 * 15, rgb(0, 128, 255));   // grid line
    s.line(50.5 * 15, 0, 50.5 * 15, 1500, rgb(0, 0, 0));       // axis over it
    s.line(0, 60.5 * 15, 1500, 60.5 * 15, rgb(0, 200, 0));     // later line over the axis
    s.setPenWidth(5);
    s.line(45 * 15, 75 * 15, 55 * 15, 85 * 15, rgb(255, 0, 0));  // a stroke over the axis
    EXPECT_EQ(pixelAt(s, 50, 40), rgb(0, 0, 0));
    EXPECT_EQ(pixelAt(s, 50, 60), rgb(0, 200, 0));
    EXPECT_EQ(pixelAt(s, 50, 80), rgb(255, 0, 0));
    s.clear();
    EXPECT_EQ(pixelAt(s, 50, 40), rgb(255, 255, 255)) << "a clear discards what waited";
}
