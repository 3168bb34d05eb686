#include "view/surface/image_surface.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "view/surface/qt_painting.h"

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

namespace {

// The pixels darker than the background.
std::vector<QPoint> inked(const QImage& image)
{
    std::vector<QPoint> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) out.push_back({x, y});
    return out;
}

bool near(const QImage& image, QPoint p, int reach)
{
    for (int y = p.y() - reach; y <= p.y() + reach; ++y)
        for (int x = p.x() - reach; x <= p.x() + reach; ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 200) return true;
    return false;
}

// A curve drawn segment by segment with lineTo, as the drawing routines do.
void drawWave(Surface& s, int width, Rgb color)
{
    s.setPenWidth(width);
    s.moveTo(0, 750);
    for (int i = 1; i <= 600; ++i) s.lineTo(i * 2.5, 750 + 600 * std::sin(i * 0.05), color);
    s.setPenWidth(1);
}

}  // namespace

// Gathered lines are merged and stroked as polylines: the picture is the
// curve the segments make, within a pixel, for thin and wide pens.
TEST(ImageSurface, GatheredLinesDrawTheSameCurveAsSegments)
{
    for (int width : {1, 3}) {
        ImageSurface s;
        s.setSize(1500, 1500);
        s.clear();
        drawWave(s, width, rgb(0, 0, 0));
        const QImage gathered = s.image();

        QImage segments(gathered.size(), QImage::Format_RGB32);
        segments.fill(Qt::white);
        {
            QPainter p(&segments);
            p.setRenderHint(QPainter::Antialiasing);
            qt_painting::useTwips(p);
            QPen pen(Qt::black, width * 15.0);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            for (int i = 1; i <= 600; ++i)
                p.drawLine(QPointF((i - 1) * 2.5, 750 + 600 * std::sin((i - 1) * 0.05)),
                           QPointF(i * 2.5, 750 + 600 * std::sin(i * 0.05)));
        }
        const auto a = inked(gathered), b = inked(segments);
        ASSERT_FALSE(a.empty());
        for (const QPoint& p : a) EXPECT_TRUE(near(segments, p, 1)) << width << ": " << p.x() << "," << p.y();
        for (const QPoint& p : b) EXPECT_TRUE(near(gathered, p, 1)) << width << ": " << p.x() << "," << p.y();
    }
}

// What is drawn after gathered lines lands over them, and a change of colour
// or a jump starts a new stroke.
TEST(ImageSurface, GatheredLinesKeepTheirPlaceAmongOtherPrimitives)
{
    ImageSurface s;
    s.setSize(1500, 1500);
    s.clear();
    s.moveTo(0, 50.5 * 15);
    s.lineTo(40 * 15, 50.5 * 15, rgb(255, 0, 0));
    s.lineTo(80 * 15, 50.5 * 15, rgb(255, 0, 0));
    s.lineTo(100 * 15, 50.5 * 15, rgb(0, 0, 255));  // another colour
    s.line(10.5 * 15, 0, 10.5 * 15, 1500, rgb(0, 255, 0));  // a jump, over the red line
    s.setTransparentText(false);
    s.moveTo(60 * 15, 45 * 15);
    s.writeText("    ");  // its box covers the red line there
    EXPECT_EQ(pixelAt(s, 30, 50), rgb(255, 0, 0));
    EXPECT_EQ(pixelAt(s, 95, 50), rgb(0, 0, 255));
    EXPECT_EQ(pixelAt(s, 10, 50), rgb(0, 255, 0));
    EXPECT_EQ(pixelAt(s, 62, 50), rgb(255, 255, 255));
}

TEST(ImageSurface, APolygonIsFilledTranslucentlyOverWhatIsThere)
{
    ImageSurface s;
    s.setSize(100 * kTwipsPerPixel, 100 * kTwipsPerPixel);
    s.setBackColor(rgb(255, 255, 255));
    const double t = kTwipsPerPixel;
    s.fillPolygon({{10 * t, 10 * t}, {90 * t, 10 * t}, {90 * t, 90 * t}, {10 * t, 90 * t}}, rgb(0, 0, 255), 0.25);
    const Rgb inside = pixelAt(s, 50, 50);
    EXPECT_EQ(blueOf(inside), 255);
    EXPECT_NEAR(redOf(inside), 191, 2);  // a quarter of the way to blue
    EXPECT_EQ(pixelAt(s, 5, 5), rgb(255, 255, 255));
}

TEST(ImageSurface, ADiscIsFilledToItsRadiusWhateverThePen)
{
    ImageSurface s;
    s.setSize(1500, 1500);
    s.clear();
    s.setPenWidth(5);
    const Rgb red = rgb(255, 0, 0);
    s.disc(50 * 15, 50 * 15, 4 * 15, red);
    // Every pixel that lies wholly within two pixels of the centre is the
    // colour; the pen's width adds nothing outside the radius.
    for (int dx = -2; dx <= 1; ++dx)
        for (int dy = -2; dy <= 1; ++dy) EXPECT_EQ(pixelAt(s, 50 + dx, 50 + dy), red) << dx << "," << dy;
    EXPECT_EQ(pixelAt(s, 56, 50), rgb(255, 255, 255));
    EXPECT_EQ(pixelAt(s, 50, 44), rgb(255, 255, 255));
    EXPECT_EQ(s.penWidth(), 5);
}
