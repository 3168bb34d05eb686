#pragma once

#include <random>
#include <vector>

#include "core/colour.h"

namespace zel {

// The colours a new item starts with: distinct, strong colours that read
// well as thin lines.
const std::vector<Rgb>& startPalette();

// How far apart two colours look: their distance in CIE L*a*b* (0 for the
// same colour, 100 for black and white; below about 35 two thin lines are
// hard to tell apart).
double colourDistance(Rgb a, Rgb b);

// A random colour of the palette that stands out from the background and
// the grid and, as far as the palette allows, from the items already drawn:
// palette colours close to the background or the grid are never offered
// (unless nothing else is left), and those far from every drawn item are
// preferred.
Rgb pickStartColour(std::mt19937& random, Rgb background, Rgb grid, const std::vector<Rgb>& drawn);

}  // namespace zel
