#pragma once

#include <random>
#include <vector>

#include "core/colour.h"

namespace zel {

// The colours a new item starts with: distinct, strong colours that read
// well as thin lines.
const std::vector<Rgb>& startPalette();

// How far apart two colours look, roughly (0 for the same colour, about 765
// for black and white): the weighted distance in RGB that gives red and blue
// their weight by the mean red.
double colourDistance(Rgb a, Rgb b);

// A random colour of the palette that stands out from the background and
// the grid and, as far as the palette allows, from the items already drawn:
// palette colours close to the background or the grid are never offered
// (unless nothing else is left), and those far from every drawn item are
// preferred.
Rgb pickStartColour(std::mt19937& random, Rgb background, Rgb grid, const std::vector<Rgb>& drawn);

}  // namespace zel
