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
