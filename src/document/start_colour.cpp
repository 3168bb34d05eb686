#include "document/start_colour.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zel {

namespace {

// Below this a line in the one colour is hard to tell from the other.
constexpr double kTooClose = 150;

}  // namespace

const std::vector<Rgb>& startPalette()
{
    static const std::vector<Rgb> palette = {
        rgb(220, 20, 60),   // crimson
        rgb(0, 100, 230),   // blue
        rgb(0, 150, 60),    // green
        rgb(240, 130, 0),   // orange
        rgb(140, 40, 180),  // purple
        rgb(0, 160, 170),   // teal
        rgb(230, 0, 230),   // magenta
        rgb(130, 80, 20),   // brown
        rgb(30, 30, 30),    // near black
        rgb(0, 40, 130),    // navy
        rgb(120, 120, 120), // grey
        rgb(250, 90, 150),  // pink
    };
    return palette;
}

double colourDistance(Rgb a, Rgb b)
{
    const double meanRed = (redOf(a) + redOf(b)) / 2.0;
    const double dr = redOf(a) - redOf(b), dg = greenOf(a) - greenOf(b), db = blueOf(a) - blueOf(b);
    return std::sqrt((2 + meanRed / 256) * dr * dr + 4 * dg * dg + (2 + (255 - meanRed) / 256) * db * db);
}

Rgb pickStartColour(std::mt19937& random, Rgb background, Rgb grid, const std::vector<Rgb>& drawn)
{
    const std::vector<Rgb>& palette = startPalette();
    std::vector<Rgb> readable;
    for (Rgb c : palette)
        if (colourDistance(c, background) >= kTooClose && colourDistance(c, grid) >= kTooClose) readable.push_back(c);
    if (readable.empty()) readable = palette;

    // The distance of each readable colour to the nearest drawn item.
    const auto nearestDrawn = [&drawn](Rgb c) {
        double nearest = std::numeric_limits<double>::infinity();
        for (Rgb d : drawn) nearest = std::min(nearest, colourDistance(c, d));
        return nearest;
    };
    std::vector<Rgb> best;
    for (Rgb c : readable)
        if (nearestDrawn(c) >= kTooClose) best.push_back(c);
    if (best.empty()) {
        // Every colour is near some item: the ones farthest from them all.
        double farthest = -1;
        for (Rgb c : readable) farthest = std::max(farthest, nearestDrawn(c));
        for (Rgb c : readable)
            if (nearestDrawn(c) >= farthest) best.push_back(c);
    }
    std::uniform_int_distribution<std::size_t> pick(0, best.size() - 1);
    return best[pick(random)];
}

}  // namespace zel
