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
    struct Picture { Rgb background, grid; };
    for (const Picture& picture : {Picture{white, defaultGrid}, Picture{black, rgb(60, 60, 60)},
                                   Picture{rgb(255, 255, 200), rgb(220, 20, 60)}}) {
        std::mt19937 random(7);
        std::set<Rgb> seen;
        for (int k = 0; k < 300; ++k) {
            const Rgb c = pickStartColour(random, picture.background, picture.grid, {});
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
        const Rgb c = pickStartColour(random, white, defaultGrid, drawn);
        for (Rgb d : drawn) EXPECT_GE(colourDistance(c, d), 35) << k;
        drawn.push_back(c);
    }
    // With every palette colour drawn, a readable one still comes.
    const Rgb c = pickStartColour(random, white, defaultGrid, startPalette());
    EXPECT_GE(colourDistance(c, white), 35);
}
