#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "output_fixture.h"
#include "shell/output/print_page.h"

namespace zel {
namespace {

using testing::colourNear;
using testing::curveRow;
using testing::kCurveRed;

TEST(PrintedPictureRectTest, TopLeftAtScreenSizeShrunkOnlyToFit)
{
    const struct {
        QSize picture;
        QRect area;
        double dpi;
        QRect expected;
    } cases[] = {
        // 96 to the inch on screen: a pixel is 1/96 inch on paper.
        {{960, 480}, {0, 0, 8000, 8000}, 600, {0, 0, 6000, 3000}},
        {{960, 480}, {0, 0, 8000, 8000}, 96, {0, 0, 960, 480}},
        {{100, 50}, {30, 40, 500, 500}, 192, {30, 40, 200, 100}},
        // Wider than the printable area: shrunk to its width, proportions kept.
        {{1920, 960}, {0, 0, 4800, 6600}, 600, {0, 0, 4800, 2400}},
        // Taller than it: shrunk to its height.
        {{400, 2000}, {0, 0, 1000, 1000}, 96, {0, 0, 200, 1000}},
        // Nothing to print.
        {{0, 100}, {0, 0, 1000, 1000}, 96, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printedPictureRect(c.picture, c.area, c.dpi), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " at " << c.dpi;
}

// The page of a 300 x 200 surface with a 20-pixel strip below it, painted
// at twice the screen's resolution: the drawing is drawn anew at that
// resolution, the strip follows at the same scale.
TEST(PaintPrintedWindowTest, DrawsTheSurfaceAndTheStripAtThePrintersResolution)
{
    const ItemTable table = testing::redLineAtTwo();
    PrintedWindow window{table, ViewSettings{}, QSize(300, 200), 20, {}};
    window.paintStrip = [](QPainter& painter) { painter.fillRect(QRect(0, 0, 300, 20), Qt::green); };

    QImage page(1000, 1000, QImage::Format_RGB32);
    page.fill(Qt::gray);
    QPainter painter(&page);
    const QTransform before = painter.transform();
    paintPrintedWindow(painter, QRect(0, 0, 1000, 1000), 2 * kPrintPixelsPerInch, window);
    EXPECT_EQ(painter.transform(), before);
    painter.end();

    // The curve, three pixels on screen, is six device pixels thick here.
    const double row = 2 * curveRow(200);
    for (const int x : {240, 580}) {
        EXPECT_TRUE(colourNear(page, x, row - 1.5, kCurveRed, 0)) << x;
        EXPECT_TRUE(colourNear(page, x, row + 1.5, kCurveRed, 0)) << x;
        EXPECT_FALSE(colourNear(page, x, row + 7, kCurveRed, 1)) << x;
        EXPECT_FALSE(colourNear(page, x, row - 7, kCurveRed, 1)) << x;
    }
    EXPECT_EQ(page.pixel(10, 390), qRgb(255, 255, 255));      // the background, to the surface's bottom
    EXPECT_EQ(page.pixel(10, 405), QColor(Qt::green).rgb());  // the strip below it
    EXPECT_EQ(page.pixel(595, 438), QColor(Qt::green).rgb());
    EXPECT_EQ(page.pixel(605, 100), QColor(Qt::gray).rgb());  // nothing beyond the picture
    EXPECT_EQ(page.pixel(10, 445), QColor(Qt::gray).rgb());
}

}  // namespace
}  // namespace zel
