/*
 * Checks placePrintedPicture against a table of pages and pictures. It also checks that actual
 * size keeps one centimetre of picture as one centimetre of paper, and that printedTextScale keeps
 * text at its screen size with a floor of 8 points.
 */
#include <gtest/gtest.h>
#include <ostream>

#include "settings/print_layout.h"

namespace zel {

// GoogleTest finds this in namespace zel, so a failed comparison prints a rectangle as {x, y,
// width, height}.
void PrintTo(const PrintRect& r, std::ostream* os)
{
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

// About 37.8 units per centimetre at 96 units to the inch.
constexpr double kCm = 96 / 2.54;  // logical pixels

void expectNear(const PrintRect& actual, const PrintRect& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-6) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-6) << what;
}

// Second case as an example: at scale 6.25 the 4800-unit page holds 768 picture units, so the cut
// is 768 wide and centred on origin x 800, starting at 800 - 384 = 416. The 900 rows become 5625,
// which is under the 6475 left above the 125-unit strip.
TEST(PlacePrintedPictureTest, CutsOrShrinksThePictureAndPutsTheStatusBarUnderIt)
{
    constexpr auto actual = PrintScale::ActualSize;
    constexpr auto fit = PrintScale::FitPage;
    const struct {
        const char* name;
        PrintInput in;  // page w, h, dpi, picture w, h, strip, origin x, y, scale
        PrintRect cut;
        PrintRect picture;
        PrintRect strip;
        // The strip's paper width divided by dpi/96: 4800 / 6.25 = 768, or 4000 / 6.25 = 640 when
        // the strip is only as wide as the picture.
        double stripWidth;
        // Paper units per picture unit; at actual size this is dpi/96, so 600/96 = 6.25.
        double scale;
    } cases[] = {
        {"fits: all of it at 96 to the inch",
         {4800, 6600, 600, 640, 480, 20, 320, 240, actual},
         {0, 0, 640, 480}, {0, 0, 4000, 3000}, {0, 3000, 4000, 125}, 640, 6.25},
        {"wider than the page: cut around the centre",
         {4800, 6600, 600, 1600, 900, 20, 800, 450, actual},
         {416, 0, 768, 900}, {0, 0, 4800, 5625}, {0, 5625, 4800, 125}, 768, 6.25},
        {"taller than the page beside the status bar: cut in height too",
         {4800, 6600, 600, 1600, 1200, 20, 800, 600, actual},
         {416, 82, 768, 1036}, {0, 0, 4800, 6475}, {0, 6475, 4800, 125}, 768, 6.25},
        {"the origin near the left edge pulls the cut towards it",
         {4800, 6600, 600, 1600, 900, 20, 100, 450, actual},
         {100 - kCm, 0, 768, 900}, {0, 0, 4800, 5625}, {0, 5625, 4800, 125}, 768, 6.25},
        {"never beyond the picture's edge",
         {4800, 6600, 600, 1600, 900, 20, 1590, 450, actual},
         {832, 0, 768, 900}, {0, 0, 4800, 5625}, {0, 5625, 4800, 125}, 768, 6.25},
        {"an origin off the picture leaves the cut centred",
         {4800, 6600, 600, 1600, 900, 20, -500, 450, actual},
         {416, 0, 768, 900}, {0, 0, 4800, 5625}, {0, 5625, 4800, 125}, 768, 6.25},
        {"no status bar",
         {4800, 6600, 600, 1600, 1200, 0, 800, 600, actual},
         {416, 72, 768, 1056}, {0, 0, 4800, 6600}, {}, 0, 6.25},
        {"fit: shrunk to the page's width, the status bar at its size",
         {4800, 6600, 600, 1600, 900, 20, 800, 450, fit},
         {0, 0, 1600, 900}, {0, 0, 4800, 2700}, {0, 2700, 4800, 125}, 768, 3},
        {"fit: shrunk to the height left beside the status bar",
         {4800, 3125, 600, 800, 1000, 20, 400, 500, fit},
         {0, 0, 800, 1000}, {0, 0, 2400, 3000}, {0, 3000, 4800, 125}, 768, 3},
        {"fit: never enlarged",
         {4800, 6600, 600, 300, 200, 20, 150, 100, fit},
         {0, 0, 300, 200}, {0, 0, 1875, 1250}, {0, 1250, 1875, 125}, 300, 6.25},
        {"a status bar that leaves no room is left off",
         {400, 60, 96, 300, 200, 40, 150, 100, actual},
         {0, 70, 300, 60}, {0, 0, 300, 60}, {}, 0, 1},
        {"an empty page", {0, 6600, 600, 300, 200, 20, 150, 100, actual}, {}, {}, {}, 0, 0},
        {"an empty picture", {4800, 6600, 600, 0, 200, 20, 0, 100, fit}, {}, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fit cases take the smaller of the width and height ratios, capped at the actual-size
        // scale: 4800/1600 = 3 in the first, 3000/1000 = 3 against 4800/800 = 6 in the second, and
        // 6.25 instead of 16 for the small picture.
        const PrintPlacement placed = placePrintedPicture(c.in);
        expectNear(placed.cut, c.cut, "cut");
        expectNear(placed.picture, c.picture, "picture");
        expectNear(placed.strip, c.strip, "strip");
        EXPECT_NEAR(placed.stripWidth, c.stripWidth, 1e-6);
        EXPECT_NEAR(placed.pictureScale, c.scale, 1e-9);
        // The page holds everything placed on it.
        EXPECT_LE(placed.picture.width, c.in.pageWidth + 1e-6);
        // The picture and the strip below it share the page height, within rounding.
        EXPECT_LE(placed.picture.height + placed.strip.height, c.in.pageHeight + 1e-6);
    }
}

// At actual size a centimetre of the picture is a centimetre of paper at
// any resolution.
TEST(PlacePrintedPictureTest, ActualSizeKeepsTheCentimetre)
{
    for (const double dpi : {72.0, 96.0, 300.0, 600.0, 1200.0}) {
        const PrintPlacement placed =
            placePrintedPicture({8.27 * dpi, 11.69 * dpi, dpi, 1600, 900, 20, 800, 450, PrintScale::ActualSize});
        // With scale dpi/96, a centimetre of kCm units becomes kCm·dpi/96 paper units, which at
        // dpi units per inch is exactly 1 cm.
        EXPECT_NEAR(kCm * placed.pictureScale / dpi * 2.54, 1.0, 1e-12) << dpi;
        EXPECT_DOUBLE_EQ(placed.paperScale(), 1.0) << dpi;
    }
}

TEST(PrintedTextScaleTest, TextKeepsItsScreenSizeOnPaperAndAtLeastEightPoints)
{
    const struct {
        double points;
        double paperScale;
        double expected;  // times the point size, in the picture's units
    } cases[] = {
        {9, 1, 1},           // actual size: as on screen
        {12, 1, 1},
        {6, 1, 8.0 / 6},     // small text grows to 8 pt
        {9, 0.5, 2},         // a picture at half size: text at twice its size there
        {9, 2, 0.5},
        {6, 0.5, 8.0 / 6 * 2},
        {0, 1, 1},           // nothing to scale
        {9, 0, 1},
    };
    for (const auto& c : cases) {
        // The expected value is max(points, 8) / points / paperScale, so 6 pt at half size gives
        // 8/6 · 2; a zero size or a zero scale gives 1.
        EXPECT_NEAR(printedTextScale(c.points, c.paperScale), c.expected, 1e-12) << c.points << " pt at " << c.paperScale;
        // On paper: the size on screen, at least 8 pt.
        if (c.points > 0 && c.paperScale > 0) {
            // Multiplied back by the point size and the paper scale, the text comes out at no less
            // than 8 points.
            EXPECT_GE(c.points * printedTextScale(c.points, c.paperScale) * c.paperScale, 8 - 1e-12);
        }
    }
}

}  // namespace
}  // namespace zel
