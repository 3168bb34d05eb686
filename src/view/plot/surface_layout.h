#pragma once

namespace zel {

struct SurfaceSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const SurfaceSize&, const SurfaceSize&) = default;
};

// The drawing surface's size for a main window whose client area (the part
// between the menu bar and the status bar) has the given size, in twips: the
// surface covers the client area. The client area is the one measure that
// is the same before and after a window manager puts its frame around the
// window, so the first paint and every later one lay the surface out alike.
// A dimension of zero or less (a window collapsed to nothing) leaves the
// surface's previous value of that dimension unchanged.
constexpr SurfaceSize layoutSurface(double clientWidth, double clientHeight, SurfaceSize previous)
{
    SurfaceSize next = previous;
    if (clientWidth > 0) next.width = clientWidth;
    if (clientHeight > 0) next.height = clientHeight;
    return next;
}

}  // namespace zel
