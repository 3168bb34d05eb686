#include "document/start_colour.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zel {

namespace {

// Below this a line in the one colour is hard to tell from the other.
constexpr double kTooClose = 35;

struct Lab {
    double l, a, b;
};

// CIE L*a*b* of an sRGB colour (D65 white).
Lab labOf(Rgb c)
{
    const auto linear = [](int v) {
        const double u = v / 255.0;
        return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
    };
    const double r = linear(redOf(c)), g = linear(greenOf(c)), b = linear(blueOf(c));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

const std::vector<Rgb>& startPalette()
{
    static const std::vector<Rgb> palette = {
        rgb(215, 25, 28),   // red
        rgb(240, 120, 0),   // orange
        rgb(150, 150, 0),   // olive
        rgb(0, 140, 50),    // green
        rgb(0, 150, 160),   // teal
        rgb(0, 0, 200),     // blue (a light blue would sit on the default grid)
        rgb(110, 20, 110),  // purple
        rgb(220, 0, 170),   // magenta
        rgb(130, 70, 20),   // brown
    };
    return palette;
}

double colourDistance(Rgb a, Rgb b)
{
    const Lab p = labOf(a), q = labOf(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

Rgb pickStartColour(std::mt19937& random, const PictureColours& picture, const std::vector<Rgb>& drawn)
{
    const std::vector<Rgb>& palette = startPalette();
    const auto nearestPicture = [&picture](Rgb c) {
        return std::min({colourDistance(c, picture.background), colourDistance(c, picture.grid),
                         colourDistance(c, picture.axes)});
    };
    // Comfortably apart from the picture, else at least apart, else the
    // farthest the palette has.
    std::vector<Rgb> readable;
    for (double limit : {kTooClose, kMinPictureDistance}) {
        for (Rgb c : palette)
            if (c != rgb(0, 0, 0) && nearestPicture(c) >= limit) readable.push_back(c);
        if (!readable.empty()) break;
    }
    if (readable.empty()) {
        readable.push_back(*std::max_element(palette.begin(), palette.end(), [&](Rgb a, Rgb b) {
            return nearestPicture(a) < nearestPicture(b);
        }));
    }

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
