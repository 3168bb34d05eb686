#pragma once

#include <random>
#include <vector>

#include "core/colour.h"

namespace zel {

// The colours a new item starts with: distinct, strong colours that read
// well as thin lines (black is not one of them: it is the axes' colour).
const std::vector<Rgb>& startPalette();

// The colours of the coordinate view that a new item's colour must stand
// out from.
struct PictureColours {
    Rgb background = rgb(255, 255, 255);
    Rgb grid = rgb(0, 128, 255);
    Rgb axes = rgb(0, 0, 0);
};

// No start colour lies closer than this to a picture colour (CIE ΔE).
inline constexpr double kMinPictureDistance = 25;

// How far apart two colours look: their distance in CIE L*a*b* (0 for the
// same colour, 100 for black and white; below about 35 two thin lines are
// hard to tell apart).
double colourDistance(Rgb a, Rgb b);

// A random colour of the palette that stands out from the picture and, as
// far as the palette allows, from the items already drawn. It is never
// black and never within kMinPictureDistance of the background, grid or
// axis colour; palette colours that keep a comfortable distance (35) from
// all three come first. Among those, the ones at least that far from every
// drawn item are chosen from, else the ones farthest from the nearest drawn
// item. (Three picture colours cannot come near every palette colour; if
// they ever did, the palette colour farthest from them would come.)
Rgb pickStartColour(std::mt19937& random, const PictureColours& picture, const std::vector<Rgb>& drawn);

}  // namespace zel
