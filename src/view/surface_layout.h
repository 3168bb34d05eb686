#pragma once

namespace zel {

struct SurfaceSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const SurfaceSize&, const SurfaceSize&) = default;
};

// The drawing surface's size for a main window of the given outer size (all
// twips): 100 twips narrower and 1000 twips lower than the window. A
// dimension of the window below that margin leaves the surface's previous
// value of that dimension unchanged.
constexpr SurfaceSize layoutSurface(double outerWidth, double outerHeight, SurfaceSize previous)
{
    constexpr double kWidthMargin = 100;
    constexpr double kHeightMargin = 1000;
    SurfaceSize next = previous;
    if (outerWidth >= kWidthMargin) next.width = outerWidth - kWidthMargin;
    if (outerHeight >= kHeightMargin) next.height = outerHeight - kHeightMargin;
    return next;
}

}  // namespace zel
