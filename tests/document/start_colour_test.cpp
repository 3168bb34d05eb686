#include "document/start_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace zel;

namespace {

const Rgb white = rgb(255, 255, 255), black = rgb(0, 0, 0), defaultGrid = rgb(0, 128, 255);

bool inPalette(Rgb c)
{
    const auto& p = startPalette();
    return std::find(p.begin(), p.end(), c) != p.end();
}

}  // namespace

TEST(StartColour, ThePaletteColoursAreDistinct)
{
    const auto& p = startPalette();
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j) EXPECT_GE(colourDistance(p[i], p[j]), 35) << i << " " << j;
    EXPECT_EQ(colourDistance(black, black), 0);
    EXPECT_NEAR(colourDistance(black, white), 100, 0.1);
}

TEST(StartColour, NeverCloseToTheBackgroundOrTheGrid)
{
    for (const PictureColours& picture : {PictureColours{white, defaultGrid, black},
                                          PictureColours{black, rgb(60, 60, 60), white},
                                          PictureColours{rgb(255, 255, 200), rgb(220, 20, 60), black}}) {
        std::mt19937 random(7);
        std::set<Rgb> seen;
        for (int k = 0; k < 300; ++k) {
            const Rgb c = pickStartColour(random, picture, {});
            EXPECT_TRUE(inPalette(c));
            EXPECT_GE(colourDistance(c, picture.background), 35);
            EXPECT_GE(colourDistance(c, picture.grid), 35);
            seen.insert(c);
        }
        EXPECT_GE(seen.size(), 6u);  // a random choice, not always the same colour
    }
}

TEST(StartColour, PrefersColoursFarFromTheItemsDrawn)
{
    std::vector<Rgb> drawn;
    std::mt19937 random(3);
    // Drawing with each new colour in turn never repeats a colour while the
    // palette has one left that stands apart from all drawn so far.
    for (int k = 0; k < 6; ++k) {
        const Rgb c = pickStartColour(random, PictureColours{}, drawn);
        for (Rgb d : drawn) EXPECT_GE(colourDistance(c, d), 35) << k;
        drawn.push_back(c);
    }
    // With every palette colour drawn, a readable one still comes.
    const Rgb c = pickStartColour(random, PictureColours{}, startPalette());
    EXPECT_GE(colourDistance(c, white), 35);
}

// The settings a teacher may have: the defaults, and a few hostile ones
// (a dark background, grid or axes in a palette colour, everything in
// colours near the palette's). Whatever is drawn already, a start colour is
// never black and never within ΔE 25 of the background, grid or axes.
TEST(StartColour, NeverBlackNorNearAPictureColourInAnySettings)
{
    struct Case {
        const char* name;
        PictureColours picture;
        std::size_t choices;  // how many palette colours are left to choose from
    };
    const std::vector<Rgb>& p = startPalette();
    const Case cases[] = {
        {"the defaults", PictureColours{}, 9},
        {"dark background, white axes", {black, rgb(60, 60, 60), white}, 9},
        {"dark blue background", {rgb(0, 0, 60), rgb(40, 40, 120), rgb(200, 200, 200)}, 8},
        {"grid in the palette's blue", {white, rgb(0, 0, 200), black}, 8},
        {"grid and axes in palette colours", {white, rgb(215, 25, 28), rgb(0, 140, 50)}, 7},
        {"background in a palette colour", {rgb(0, 150, 160), rgb(0, 140, 50), rgb(0, 0, 200)}, 6},
        {"everything near the reds", {rgb(230, 40, 40), rgb(245, 110, 20), rgb(200, 0, 150)}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<Rgb> seen;
        std::mt19937 random(11);
        for (std::size_t drawnCount = 0; drawnCount <= p.size(); ++drawnCount) {
            const std::vector<Rgb> drawn(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(drawnCount));
            for (int k = 0; k < 40; ++k) {
                const Rgb colour = pickStartColour(random, c.picture, drawn);
                EXPECT_NE(colour, black);
                EXPECT_TRUE(inPalette(colour));
                EXPECT_GE(colourDistance(colour, c.picture.background), kMinPictureDistance);
                EXPECT_GE(colourDistance(colour, c.picture.grid), kMinPictureDistance);
                EXPECT_GE(colourDistance(colour, c.picture.axes), kMinPictureDistance);
                if (drawnCount == 0) seen.insert(colour);
            }
        }
        EXPECT_EQ(seen.size(), c.choices);
    }
}

// With most of the palette drawn, the colour that comes is the one farthest
// from everything drawn, among those the picture leaves.
TEST(StartColour, TheOneLeftApartIsChosenOnAHostilePicture)
{
    // The grid is in the palette's green and the background dark: of the
    // rest, everything but the orange is drawn.
    const PictureColours picture{rgb(20, 20, 20), rgb(0, 140, 50), white};
    std::vector<Rgb> drawn;
    for (Rgb c : startPalette())
        if (c != rgb(240, 120, 0) && c != rgb(0, 140, 50)) drawn.push_back(c);
    std::mt19937 random(5);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(pickStartColour(random, picture, drawn), rgb(240, 120, 0));
}
