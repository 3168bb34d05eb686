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
